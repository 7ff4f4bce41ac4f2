// The flyer print screen worked through its controls: the category switch and its
// questions, the number boxes with the property check, clearing, and a template
// frame's property opened read-only.
#include <QApplication>
#include <QLineEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "AdvPrintFixture.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/ListSortSetting.h"
#include "ui/grid/FlexGrid.h"
#include "flyer/AdvPictureBox.h"
#include "flyer/fAdvPrint.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/Clock.h"
#include "property/register/fEstMastEx.h"
#include "property/search/IEstSrch.h"
#include "property/search/fEstSrchEx.h"
#include "property/search/fFindList.h"
#include "platform/os/AppEnv.h"
#include "ui/WindowRegistry.h"


// The search reset and the category switch forget the earlier conditions, the
// quick-search grids included.
TEST_F(AdvPrint, TheSearchResetAndTheCategorySwitchRemoveTheItemsAndTheQuickSearchGridFiles) {
    open();
    const QString items = AppEnv::nativePath(IEstSrch::SearchItemsFileFor(screen));
    const QString grid = AppEnv::nativePath(fEstSrchEx::SearchGridFile());
    // The names only label failures. The press on ribbon(0) stays last because the closing check
    // expects kind 0 again.
    const std::pair<const char*, QAbstractButton*> presses[] = {
        {"pbReset", screen->ctl<QPushButton>(QStringLiteral("pbReset"))},
        {"optCategory(1)", ribbon(1)},
        {"optCategory(0)", ribbon(0)},
    };
    for (const auto& [name, button] : presses) {
        // Both files are planted anew before each press, so each button has to remove them itself
        // and cannot pass on the work of the one before it. The QFile closes at the end of the
        // inner body, which puts the text on disk before the click.
        for (const QString& path : {items, grid}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("Q5TavEstSrchGrid 1\n101\n");
        }
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(QFile::exists(items)) << name;
        EXPECT_FALSE(QFile::exists(grid)) << name;
    }
    EXPECT_EQ(screen->CurrentSyubetu(), 0);
}

// Neither reason for a question is present here: no frame holds a property and the title box still
// shows the saved text. The title belongs to the kind, so the box changes to the one for 事業用 along
// with the switch.
TEST_F(AdvPrint, SwitchingWithEmptyFramesAndTheSavedTitleAsksNothing) {
    open();
    ribbon(1)->click();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(screen->CurrentSyubetu(), 1);
    EXPECT_TRUE(ribbon(1)->isChecked());
    EXPECT_EQ(screen->ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->text(), QStringLiteral("おすすめ一覧[事業用]"));
}

// The same press is tried twice on one filled frame, first refused and then agreed to, so the
// second half starts from whatever the refusal left behind.
TEST_F(AdvPrint, AFilledFrameAsksBeforeTheSwitchAndNoKeepsEverything) {
    addProperty(12, 0);
    open();
    showLayout(2, true);
    typeEnter(box(QStringLiteral("txtBukken2"), 0), QStringLiteral("12"));
    // The tag, not the text, shows that the number was looked up and found: it reads "0,12" once
    // property 12 is placed and is empty for an empty frame.
    ASSERT_EQ(box(QStringLiteral("txtBukken2"), 0)->tag(), QStringLiteral("0,12"));
    // The reply has to be set before the click, because the question is asked and answered while
    // click() is still running.
    answer = MsgBox::vbNo;
    ribbon(1)->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("事業用のチラシ印刷編集に移動します。\r\n居住用のデータはクリアします。よろしいですか？"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("チラシ印刷編集"));
    // After a No, the checked button, the current kind and the frame's content must still agree; a
    // button left on 事業用 over a 居住用 screen would mislead the next switch.
    EXPECT_TRUE(ribbon(0)->isChecked());
    EXPECT_FALSE(ribbon(1)->isChecked());
    EXPECT_EQ(screen->CurrentSyubetu(), 0);
    EXPECT_EQ(box(QStringLiteral("txtBukken2"), 0)->text(), QStringLiteral("12"));

    answer = MsgBox::vbYes;
    ribbon(1)->click();
    // The list of boxes is not cleared in between, so 2 means the refused question plus this one.
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(screen->CurrentSyubetu(), 1);
    EXPECT_TRUE(box(QStringLiteral("txtBukken2"), 0)->text().isEmpty());
    EXPECT_TRUE(box(QStringLiteral("txtBukken2"), 0)->tag().isEmpty());
}

// The reply is left as the fixture sets it, which has to count as agreement for the saved values
// below.
TEST_F(AdvPrint, AnEditedTitleIsSavedWithBothKeysWhenTheUserAgrees) {
    open();
    auto* title = screen->ctl<VbTextBox>(QStringLiteral("txtTitleCaption"));
    // The line break is there to be lost: the title is stored as one line, so "今月の", CR LF, "おすすめ"
    // comes back as 今月のおすすめ.
    title->setText(QStringLiteral("今月の\r\nおすすめ"));
    ribbon(1)->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("タイトルが変更されています。\r\n保存しますか？"));
    EXPECT_EQ(setting(QStringLiteral("AdvTitle0")), QStringLiteral("今月のおすすめ"));
    // Key 1 is written in the same save although only the title of kind 0 was edited; it takes the
    // text that kind 1 shows.
    EXPECT_EQ(setting(QStringLiteral("AdvTitle1")), QStringLiteral("おすすめ一覧[事業用]"));
    EXPECT_EQ(title->text(), QStringLiteral("おすすめ一覧[事業用]"));
    // Going back proves that the box is filled from the saved title of the kind and does not keep
    // the typed text with its line break.
    ribbon(0)->click();
    EXPECT_EQ(title->text(), QStringLiteral("今月のおすすめ"));
}

// A title the settings file does not take (a folder stands where it belongs; a
// read-only file does not stop a run as root) is said after the Yes, at a switch and at
// closing.
TEST_F(AdvPrint, ATitleSaveTheFileDoesNotTakeIsSaid) {
    open();
    const QString cfg = AppEnv::nativePath(SettingsPaths::sysCfgFile());
    // The file has to go first, since a folder cannot be made under a name that a file still
    // holds.
    QFile::remove(cfg);
    ASSERT_TRUE(QDir().mkpath(cfg));
    auto* title = screen->ctl<VbTextBox>(QStringLiteral("txtTitleCaption"));
    // Closing comes second because it ends the screen, while the switch leaves it usable for
    // another pass.
    for (const char* way : {"switch", "close"}) {
        // Clearing here lets boxes[0] and boxes[1] mean the question and the failure notice of
        // this pass alone.
        boxes.clear();
        title->setText(QStringLiteral("今月のおすすめ"));
        // The names are plain char pointers, so == would compare addresses and not the text.
        if (qstrcmp(way, "switch") == 0)
            QTest::mouseClick(ribbon(1), Qt::LeftButton);
        else
            screen->close();
        ASSERT_EQ(boxes.size(), 2) << way;
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("タイトルが変更されています。\r\n保存しますか？")) << way;
        // Only the first line is compared; what follows the line break is left open.
        EXPECT_TRUE(boxes[1].prompt.startsWith(QStringLiteral("タイトルを保存できませんでした。\r\n"))) << way;
        EXPECT_EQ(boxes[1].title, QStringLiteral("エラー情報")) << way;
    }
}

TEST_F(AdvPrint, ATypedNumberIsReadAsANumberAndRecordedInItsFrame) {
    addProperty(12, 0);
    open();
    showLayout(2, true);
    VbTextBox* first = box(QStringLiteral("txtBukken2"), 0);
    // The leading zeros show that the entry is read as a number: "0012" is rewritten to "12" in
    // the box, and the tag is built from the same value.
    typeEnter(first, QStringLiteral("0012"));
    EXPECT_EQ(first->text(), QStringLiteral("12"));
    EXPECT_EQ(first->tag(), QStringLiteral("0,12"));
    EXPECT_TRUE(boxes.isEmpty());
    // Enter does two things at once: it looks the number up and, when that succeeds, hands the
    // focus to the next frame.
    EXPECT_TRUE(box(QStringLiteral("txtBukken2"), 1)->hasFocus());
    // The eleventh digit is dropped, other characters never enter.
    VbTextBox* second = box(QStringLiteral("txtBukken2"), 1);
    // No Enter is sent here, so this checks the filter on typing alone and not the lookup.
    QTest::keyClicks(second, QStringLiteral("12345678901a|"));
    EXPECT_EQ(second->text(), QStringLiteral("1234567890"));
}

// Each number below fails for a different reason: 20 is of the other kind, 30 has a kind the
// program does not know, and 99 was never added. Number 40 lies in the other table and is accepted
// all the same.
TEST_F(AdvPrint, PropertiesOfTheWrongKindAreRefusedAndTheFocusStays) {
    addProperty(20, 1);
    addProperty(30, 2, QStringLiteral("T_不要物件"));
    addProperty(40, 0, QStringLiteral("T_不要物件"));
    open();
    showLayout(4, true);
    const struct {
        const char* typed;
        const char* message;   // empty: accepted
    } cases[] = {
        {"20", "この物件は居住用ではありません！！ 居住用物件を選択してください"},
        {"30", "「種別」データが異常です！！"},
        {"99", "物件番号が違います！！"},
        {"40", ""},   // found in T_不要物件 like a live one
    };
    VbTextBox* b = box(QStringLiteral("txtBukken4"), 2);
    // The accepted number stays last, because it fills the frame and moves the focus on, whereas
    // the refusals all need the same empty box with the focus still in it.
    for (const auto& c : cases) {
        boxes.clear();
        // The box is emptied before typing so that digits of the previous case cannot join the new
        // number.
        b->setText(QString());
        typeEnter(b, QString::fromLatin1(c.typed));
        if (*c.message) {
            ASSERT_EQ(boxes.size(), 1) << c.typed;
            // The typed numbers are plain ASCII, but the messages are Japanese text in the source,
            // hence fromUtf8 here and fromLatin1 above.
            EXPECT_EQ(boxes[0].prompt, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes[0].title, QStringLiteral("物件情報読込み"));
            // The value combines the icon with the choice of buttons, so only the bits of the
            // critical icon are compared.
            EXPECT_EQ(boxes[0].buttons & MsgBox::vbCritical, MsgBox::vbCritical);
            EXPECT_TRUE(b->text().isEmpty());
            EXPECT_TRUE(b->tag().isEmpty());
            // After a refusal the user must be able to type again at once: the box is empty and
            // has not lost the focus.
            EXPECT_TRUE(b->hasFocus()) << c.typed;
        } else {
            EXPECT_TRUE(boxes.isEmpty());
            EXPECT_EQ(b->tag(), QStringLiteral("0,40"));
            EXPECT_TRUE(box(QStringLiteral("txtBukken4"), 3)->hasFocus());
        }
    }
}

TEST_F(AdvPrint, APropertyCodeLosesItsApostropheAsTypedAndIsFound) {
    // With this setting the boxes take a property code instead of a number. It is shared by the
    // whole program and not owned by the screen, so it is put back at the end.
    ConfigSetting.BCodeMode = 1;
    addProperty(55, 0, QStringLiteral("T_取扱物件"), QStringLiteral("ONeil-1"));
    open();
    showLayout(2, true);
    VbTextBox* b = box(QStringLiteral("txtBukken2"), 0);
    // Three characters are dropped on the way in: "O'Ne[il|-1" loses the apostrophe, the bracket
    // and the bar and becomes "ONeil-1", the code stored above. The tag still carries the number,
    // 55, not the code.
    typeEnter(b, QStringLiteral("O'Ne[il|-1"));
    // An unexpected message is printed with the failure, which tells why the code was not found.
    EXPECT_TRUE(boxes.isEmpty()) << (boxes.isEmpty() ? std::string() : boxes[0].prompt.toStdString());
    EXPECT_EQ(b->text(), QStringLiteral("ONeil-1"));
    EXPECT_EQ(b->tag(), QStringLiteral("0,55"));
    // A code that would end the quoted value finds nothing and harms nothing.
    VbTextBox* other = box(QStringLiteral("txtBukken2"), 1);
    typeEnter(other, QStringLiteral("x' OR '1'='1"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("物件コードが違います！！"));
    ConfigSetting.BCodeMode = 0;
}

// Two layouts are filled on purpose: the eight-frame one is cleared, and the two-frame one, filled
// first and hidden by then, proves that the clearing stops at the shown layout.
TEST_F(AdvPrint, EnterWalksTheEightFramesAndAllClearEmptiesTheShownLayoutOnly) {
    for (int no = 1; no <= 8; ++no)
        addProperty(no, 0);
    open();
    showLayout(2, true);
    typeEnter(box(QStringLiteral("txtBukken2"), 0), QStringLiteral("1"));
    showLayout(4, true);
    // Each Enter moves the focus one frame on, and the one in frame 7 has to land on frame 0,
    // which is checked right after the loop.
    for (int k = 0; k < 8; ++k)
        typeEnter(box(QStringLiteral("txtBukken9"), k), QString::number(k + 1));
    EXPECT_TRUE(box(QStringLiteral("txtBukken9"), 0)->hasFocus());   // from 7 back to 0, never the company cell
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(box(QStringLiteral("txtBukken9"), k)->tag(), QStringLiteral("0,") + QString::number(k + 1)) << k;
    // An entry other than the default is chosen, so that the clearing has something to reset in
    // the picture box as well; 間取1 is what it must return to.
    screen->ctl<VbComboBox>(QStringLiteral("cboImageSelect9"), 3)->setListIndex(6);
    QTest::mouseClick(screen->ctl<QPushButton>(QStringLiteral("pbAllClear")), Qt::LeftButton);
    // Nine boxes are checked for eight frames: index 8 is the company cell, which must be empty
    // too.
    for (int k = 0; k < 9; ++k) {
        EXPECT_TRUE(box(QStringLiteral("txtBukken9"), k)->text().isEmpty()) << k;
        EXPECT_TRUE(box(QStringLiteral("txtBukken9"), k)->tag().isEmpty()) << k;
    }
    EXPECT_EQ(screen->ctl<VbComboBox>(QStringLiteral("cboImageSelect9"), 3)->text(), QStringLiteral("間取1"));
    EXPECT_EQ(box(QStringLiteral("txtBukken2"), 0)->tag(), QStringLiteral("0,1"));   // the two-frame layout keeps its frame
}

// On the first tab the 通常 button is hidden and テンプレート is checked. The other tabs offer both, and
// the mode decides which set of boxes is shown: txtBukkenEx2 for the template, txtBukken2 for 通常.
TEST_F(AdvPrint, TheOneFrameTabIsTemplateModeOnly) {
    open();
    auto* normal = screen->ctl<QToolButton>(QStringLiteral("optAdvMode"), 0);
    auto* templates = screen->ctl<QToolButton>(QStringLiteral("optAdvMode"), 1);
    EXPECT_TRUE(templates->isChecked());
    EXPECT_FALSE(normal->isVisible());
    // Tabs count from 0, so 1 is ２コマ, the layout whose boxes end in 2.
    screen->ctl<QTabBar>(QStringLiteral("TabStrip1"))->setCurrentIndex(1);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_TRUE(templates->isChecked());   // shown again, but the mode stays until 通常 is chosen
    EXPECT_TRUE(box(QStringLiteral("txtBukkenEx2"), 0)->isVisible());
    normal->click();
    EXPECT_TRUE(box(QStringLiteral("txtBukken2"), 0)->isVisible());
}

TEST_F(AdvPrint, TheViewButtonOpensTheFramesPropertyAndHidesTheScreenUntilItCloses) {
    addProperty(77, 0);
    open();
    QTest::mouseClick(screen->ctl<QPushButton>(QStringLiteral("pbPrevEx1"), 0), Qt::LeftButton);
    EXPECT_TRUE(screen->isVisible());   // an empty frame opens nothing
    typeEnter(box(QStringLiteral("txtBukkenEx1"), 0), QStringLiteral("77"));
    ASSERT_EQ(box(QStringLiteral("txtBukkenEx1"), 0)->tag(), QStringLiteral("0,77"));
    // The windows present before the click are remembered, so that the search below can only find
    // a property screen which this click opened.
    const QWidgetList before = QApplication::topLevelWidgets();
    QTest::mouseClick(screen->ctl<QPushButton>(QStringLiteral("pbPrevEx1"), 0), Qt::LeftButton);
    fEstMastEx* property = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<fEstMastEx*>(w); p && p->isVisible() && !before.contains(w))
            property = p;
    // The pointer is used right below, so the test must stop here when no window came up; the last
    // message, if there is one, gives the reason.
    ASSERT_NE(property, nullptr) << (boxes.isEmpty() ? std::string() : boxes.back().prompt.toStdString());
    EXPECT_FALSE(screen->isVisible());
    property->close();
    // Events queued by the closing are handled before the screen is expected back.
    QApplication::processEvents();
    EXPECT_TRUE(screen->isVisible());
}

namespace {

// Reads one column from top to bottom in the order on display. Row 0 is the header, so a grid with
// Rows() of 4 gives three texts.
QStringList shown(FlexGrid* g, const QString& key) {
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r)
        out << g->TextMatrix(r, g->ColIndex(key));
    return out;
}

// The grid counts its rows and columns with the header included, while the model starts at 0 with
// the first data cell; grid row 1 is therefore model row 0. The events go to the viewport because
// visualRect answers in its coordinates.
void doubleClickRow(FlexGrid* g, int row) {
    const QRect cell = g->visualRect(g->model()->index(row - 1, g->ColIndex(QStringLiteral("物件番号")) - 1));
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, cell.center());
}

// Here too the grid's column is one higher than the header's section. The click goes to the middle
// of the section, away from the edges where a press would start a resize: a section at 120 that is
// 80 wide is hit at 160.
void clickHeader(FlexGrid* grid, int col) {
    QHeaderView* header = grid->horizontalHeader();
    const int x = header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

} // namespace

TEST_F(AdvPrint, DoubleClickedRowsFillTheEightFramesInTurnAndTheNinthGoesToTheFirst) {
    for (int no = 1; no <= 9; ++no)
        addProperty(no, 0);
    // One property of the other kind, which must stay out of the count of 9件 and be the only one
    // listed after the switch.
    addProperty(50, 1);
    open();
    auto* grid = screen->ctl<FlexGrid>(QStringLiteral("VSFlexGrid1"));
    EXPECT_EQ(screen->ctl<QLabel>(QStringLiteral("lbSearchCount"))->text(), QStringLiteral("9件"));
    showLayout(4, true);
    // The order of the list is read and not assumed; what counts is that row r ends in frame r -
    // 1, whatever number it shows.
    const QStringList numbers = shown(grid, QStringLiteral("物件番号"));
    ASSERT_EQ(numbers.size(), 9);
    for (int r = 1; r <= 9; ++r)
        doubleClickRow(grid, r);
    // Row 9 is index 8 of the list. With eight frames filled the turn comes back to frame 0, so
    // the number from row 1 is gone.
    EXPECT_EQ(box(QStringLiteral("txtBukken9"), 0)->text(), numbers[8]);   // the ninth replaced the first
    for (int k = 1; k < 8; ++k) {
        EXPECT_EQ(box(QStringLiteral("txtBukken9"), k)->text(), numbers[k]) << k;
        EXPECT_EQ(box(QStringLiteral("txtBukken9"), k)->tag(), QStringLiteral("0,") + numbers[k]) << k;
    }
    EXPECT_TRUE(box(QStringLiteral("txtBukken9"), 8)->text().isEmpty());   // never the company cell
    // Replacing a filled frame asks nothing, unlike the switch of kind that follows.
    EXPECT_TRUE(boxes.isEmpty());

    ribbon(1)->click();   // the frames are filled: the question, then the business list
    EXPECT_EQ(screen->ctl<QLabel>(QStringLiteral("lbSearchCount"))->text(), QStringLiteral("1件"));
}

TEST_F(AdvPrint, TheListQueryGivesItsRowCountAndNoneWhenItFails) {
    for (int no = 1; no <= 3; ++no)
        addProperty(no, 0);
    open();
    // The condition matches numbers 1 and 2 of the three, and the returned count and the label
    // must agree on it.
    EXPECT_EQ(screen->RunListQuery(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号 <= 2")), 2);
    EXPECT_EQ(screen->ctl<QLabel>(QStringLiteral("lbSearchCount"))->text(), QStringLiteral("2件"));
    boxes.clear();
    // The table does not exist, so the query fails: the result is 0 with exactly one message, and
    // the screen must not be left disabled.
    EXPECT_EQ(screen->RunListQuery(QStringLiteral("SELECT * FROM 無い表")), 0);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(screen->isEnabled());
}

TEST_F(AdvPrint, AHeaderSortIsKeptForTheKindAndLongTextsDoNotSort) {
    for (int no = 1; no <= 3; ++no)
        addProperty(no, 0);
    open();
    auto* grid = screen->ctl<FlexGrid>(QStringLiteral("VSFlexGrid1"));
    const int numberCol = grid->ColIndex(QStringLiteral("物件番号"));
    // The helper subtracts one from the column to reach the header section, so 0 or less would not
    // be a usable column.
    ASSERT_GT(numberCol, 0);
    clickHeader(grid, numberCol);
    // The second click on the same header turns the order to descending, which gives 3, 2, 1.
    clickHeader(grid, numberCol);
    EXPECT_EQ(shown(grid, QStringLiteral("物件番号")), QStringList({QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    for (const QString& key : {QStringLiteral("メモ"), QStringLiteral("特色")}) {
        const int col = grid->ColIndex(key);
        // A list without this column has nothing to click, so the key is passed over and not
        // counted as a failure.
        if (col <= 0)
            continue;
        clickHeader(grid, col);
        // The click must change neither the remembered sort nor the rows on display. Index 0 is
        // the sort of 居住用; the keys MastSortItem0 and MastSortMode0 below end in the same digit.
        EXPECT_EQ(MastSort[0].SortItem, QStringLiteral("物件番号")) << key.toStdString();
        EXPECT_EQ(shown(grid, QStringLiteral("物件番号")), QStringList({QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    }
    screen->close();
    QApplication::processEvents();
    // The file is read after the closing through an object of its own, so the check sees what was
    // really stored and not a value in memory.
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    EXPECT_EQ(cfg.readText(QStringLiteral("Option"), QStringLiteral("MastSortItem0")), QStringLiteral("物件番号"));
    EXPECT_EQ(cfg.readText(QStringLiteral("Option"), QStringLiteral("MastSortMode0")), QStringLiteral("DESC"));
    // A second opening closes the circle: the stored column and direction are applied to the list
    // without any click.
    open();
    EXPECT_EQ(shown(screen->ctl<FlexGrid>(QStringLiteral("VSFlexGrid1")), QStringLiteral("物件番号")),
              QStringList({QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
}

TEST_F(AdvPrint, APropertyDeletedSinceTheListWasShownIsNotPlacedAndTheScreenStaysUsable) {
    addProperty(7, 0);
    open();
    showLayout(2, true);
    auto* grid = screen->ctl<FlexGrid>(QStringLiteral("VSFlexGrid1"));
    // Two rows are the header and the one property.
    ASSERT_EQ(grid->Rows(), 2);
    // The row is deleted behind the screen's back, so the grid still offers a property that the
    // table no longer has.
    db.execute(QStringLiteral("DELETE FROM T_取扱物件 WHERE 物件番号=7"));
    doubleClickRow(grid, 1);
    // A typed number that does not exist gets a message, but a stale row is passed over in silence
    // and the frame stays empty.
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_TRUE(box(QStringLiteral("txtBukken2"), 0)->tag().isEmpty());
}

TEST_F(AdvPrint, ADoubleClickFillsTheMarkedFrameAndTheMarkMovesOnAroundTheLayout) {
    for (int no : {7, 8})
        addProperty(no, 0);
    open();
    showLayout(3, true);  // ４コマ
    auto* grid = screen->ctl<FlexGrid>(QStringLiteral("VSFlexGrid1"));
    ASSERT_EQ(grid->Rows(), 3);
    // All four frames are asked, so comparing with a list of one also proves that no second frame
    // is marked.
    const auto marked = [this] {
        QList<int> out;
        for (int k = 0; k < 4; ++k)
            if (screen->ctl<AdvPictureBox>(QStringLiteral("picGazou4"), k)->isSelected())
                out << k;
        return out;
    };
    // A freshly shown layout starts with its first frame marked, which is why the first double
    // click needs no click on a frame before it.
    ASSERT_EQ(marked(), QList<int>{0});
    doubleClickRow(grid, 1);
    EXPECT_FALSE(box(QStringLiteral("txtBukken4"), 0)->text().isEmpty());
    // The mark moves on with each placed property: from 0 to 1, then to 2.
    EXPECT_EQ(marked(), QList<int>{1});
    doubleClickRow(grid, 2);
    EXPECT_FALSE(box(QStringLiteral("txtBukken4"), 1)->text().isEmpty());
    EXPECT_EQ(marked(), QList<int>{2});
}

// The function is static and works on the text alone, so no screen and no database are needed.
TEST(AdvPrintSavedSearch, TheKindOfASavedSearchIsTheDigitAfterItsKindColumn) {
    // Blanks around the equals sign make no difference, and digits of other conditions do not
    // count: in the second case the 0 of 賃料>0 stands first, yet the answer is 2. Without the
    // column the answer is 0, the same as for 居住用.
    const struct {
        const char* sql;
        int kind;
    } cases[] = {
        {"SELECT * FROM T_取扱物件 WHERE 種別 = 1 AND 賃料>0", 1},
        {"SELECT * FROM T_取扱物件 WHERE 賃料>0 AND 種別=2", 2},
        {"SELECT * FROM T_取扱物件 WHERE 賃料>0", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fAdvPrint::SavedSearchKind(QString::fromUtf8(c.sql)), c.kind) << c.sql;
}

namespace {

// A saved property search with its conditions, saved through the saved-search list.
void saveSearch(const QString& title, const QString& sql, const QString& conditions) {
    const QString file = AppFolder() + QStringLiteral("system\\") + title + QStringLiteral("Items.ini");
    QFile f(AppEnv::nativePath(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conditions.toUtf8());
    // Closed before the window is used, so that the conditions are complete on disk when the entry
    // is saved.
    f.close();
    fFindList l;
    l.SysPath = AppFolder() + QStringLiteral("system\\");
    l.FileName = file;
    l.BukkenMode = true;
    l.CallMode = -1;
    l.sql = sql;
    // The hook acts in the user's place while Show() runs: it enters the title and saves.
    fFindList::setShowHook([&](fFindList& w) {
        w.titleBox()->setText(title);
        w.Save();
    });
    l.Show();
    // The hook holds a reference to title, which ends with this call, so it must not stay set.
    fFindList::setShowHook({});
}

} // namespace

TEST_F(AdvPrint, ASavedBusinessSearchSwitchesTheKindAfterTheQuestionAndRunsWithClassPatternZero) {
    // Lets the screen open the list of saved searches by its window name; the registration is
    // taken back at the end of the test.
    fFindList::registerWindow();
    for (int no = 1; no <= 3; ++no)
        addProperty(no, 0);
    for (int no = 11; no <= 12; ++no)
        addProperty(no, 1);
    // One property of each kind is raised above the limit of 80000 used in both searches: 2 is 居住用
    // and 12 is 事業用.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 賃料=90000 WHERE 物件番号 IN (2, 12)"));
    // The stored conditions carry cobClass=3, yet the result expected further down is what the SQL
    // alone gives for this kind.
    saveSearch(QStringLiteral("事業高額"), QStringLiteral("SELECT * FROM T_取扱物件 WHERE 種別=1 AND 賃料>=80000"),
               QStringLiteral("[Items]\r\ncobClass=3\r\n"));
    saveSearch(QStringLiteral("高額"), QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>=80000"),
               QStringLiteral("[Items]\r\ncobClass=0\r\n"));
    open();
    boxes.clear();   // the saving's own notes
    showLayout(2, true);
    // A filled frame is what makes the coming change of kind ask its question.
    typeEnter(box(QStringLiteral("txtBukken2"), 0), QStringLiteral("1"));
    ASSERT_EQ(box(QStringLiteral("txtBukken2"), 0)->tag(), QStringLiteral("0,1"));

    // The list of saved searches shows the last saved first: choose each by its title.
    const auto choose = [](const QString& title) {
        fFindList::setShowHook([title](fFindList& w) {
            for (int r = 1; r < w.grid()->Rows(); ++r)
                for (int c = 0; c < w.grid()->Cols(); ++c)
                    if (w.grid()->TextMatrix(r, c) == title) {
                        w.ChooseRow(r);
                        // Stops at the first match, so that one call cannot choose a second row.
                        return;
                    }
        });
    };
    choose(QStringLiteral("事業高額"));
    QTest::mouseClick(screen->ctl<QPushButton>(QStringLiteral("pbQuick")), Qt::LeftButton);
    fFindList::setShowHook({});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("事業用のチラシ印刷編集に移動します。")));
    EXPECT_EQ(screen->CurrentSyubetu(), 1);
    // The agreed switch emptied the frames, and this is why the next search can change the kind
    // back without a question.
    EXPECT_TRUE(box(QStringLiteral("txtBukken2"), 0)->tag().isEmpty());
    auto* grid = screen->ctl<FlexGrid>(QStringLiteral("VSFlexGrid1"));
    // Number 11 has the right kind but not the rent, number 2 the rent but not the kind, so only
    // 12 remains.
    EXPECT_EQ(shown(grid, QStringLiteral("物件番号")), QStringList{QStringLiteral("12")});

    // A search without a kind runs on 居住用, asking nothing while the frames are empty.
    boxes.clear();
    choose(QStringLiteral("高額"));
    QTest::mouseClick(screen->ctl<QPushButton>(QStringLiteral("pbQuick")), Qt::LeftButton);
    fFindList::setShowHook({});
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(screen->CurrentSyubetu(), 0);
    // The saved SQL names no kind and by itself matches 2 and 12; the kind of the screen narrows
    // it to 2.
    EXPECT_EQ(shown(grid, QStringLiteral("物件番号")), QStringList{QStringLiteral("2")});
    WindowRegistry::unregisterFactory(QStringLiteral("fFindList"));
}

TEST_F(AdvPrint, TheCollectiveNameCheckFollowsTheLayoutAndSetsEveryName) {
    open();
    showLayout(2, true);
    auto* all = screen->ctl<VbCheckBox>(QStringLiteral("chkAllBukken"));
    auto* address2 = screen->ctl<VbCheckBox>(QStringLiteral("chkAddress2"));
    // With no name ticked the collective box is empty, and the 住所2 choice, which depends on a
    // shown name, cannot be used.
    EXPECT_EQ(all->value(), 0);
    EXPECT_FALSE(address2->isEnabled());
    screen->ctl<VbCheckBox>(QStringLiteral("chkBukken2"), 1)->click();
    EXPECT_EQ(all->value(), 2);   // grey: the names differ
    EXPECT_TRUE(address2->isEnabled());
    // Ticked while one name is shown, so that there is a choice for the layout to remember below.
    address2->click();
    // Setting the collective box works downwards: both frames take its value, also the one that
    // was not ticked.
    all->setValue(1);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(screen->ctl<VbCheckBox>(QStringLiteral("chkBukken2"), k)->value(), 1) << k;
    // Each layout keeps its own 住所2 choice; the company cell is never compared.
    showLayout(4, true);
    // The eight-frame layout has no names ticked yet, so the shared box shows this layout's own
    // state, empty and disabled.
    EXPECT_EQ(address2->value(), 0);
    EXPECT_FALSE(address2->isEnabled());
    showLayout(2, true);
    EXPECT_EQ(address2->value(), 1);
    // Taking all names away does more than disable 住所2: it also removes the tick that had just
    // been restored.
    all->setValue(0);
    EXPECT_EQ(address2->value(), 0);
    EXPECT_FALSE(address2->isEnabled());
}

TEST_F(AdvPrint, TheLayoutDebugSwitchShowsOnlyForAClickWithShiftCtrlAndAlt) {
    open();
    auto* debug = screen->ctl<VbCheckBox>(QStringLiteral("chkDebugMode"));
    // Three pixels in from the right edge and from the top, a spot meant to hit the screen's own
    // surface and no control.
    const QPoint background(screen->width() - 3, 3);
    // Two of the three keys are not enough; the next click adds only Alt.
    QTest::mouseClick(screen, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, background);
    EXPECT_FALSE(debug->isVisible());
    QTest::mouseClick(screen, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, background);
    ASSERT_TRUE(debug->isVisible());
    debug->click();
    EXPECT_TRUE(screen->LayoutDebug());
    EXPECT_EQ(debug->text(), QStringLiteral("配置ﾃﾞﾊﾞｯｸﾞON"));
    // The same click works as a toggle and hides the box again.
    QTest::mouseClick(screen, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, background);
    EXPECT_FALSE(debug->isVisible());
    EXPECT_TRUE(screen->LayoutDebug());   // hiding the box keeps the switch
    // A label or a frame passes the release on to the screen: that is not its surface.
    QList<QWidget*> passing;
    // The first visible label will do, provided it is large enough for the point (2, 2) to lie
    // inside it.
    for (QLabel* l : screen->findChildren<QLabel*>())
        if (l->isVisible() && l->width() > 4 && l->height() > 4) {
            passing << l;
            break;
        }
    // QLabel is itself a QFrame and has to be left out, or the same kind of widget could be tested
    // twice. The class name then admits plain frames only, not grids or other classes derived from
    // QFrame.
    for (QFrame* f : screen->findChildren<QFrame*>())
        if (f->isVisible() && f->width() > 4 && f->height() > 4 && !qobject_cast<QLabel*>(f)
            && f->metaObject()->className() == QByteArray("QFrame")) {
            passing << f;
            break;
        }
    ASSERT_EQ(passing.size(), 2);
    for (QWidget* on : passing) {
        const std::string name = on->objectName().toStdString();
        // Confirms that the point is really covered by a child of the screen; otherwise the click
        // would say nothing about passed-on releases.
        ASSERT_NE(screen->childAt(on->mapTo(screen, QPoint(2, 2))), nullptr) << name;
        QTest::mouseClick(on, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, QPoint(2, 2));
        EXPECT_FALSE(debug->isVisible()) << name;
    }
}

TEST_F(AdvPrint, FrozenListColumnsAreWrittenToTheListLayoutAtOnce) {
    addProperty(1, 0);
    open();
    auto* grid = screen->ctl<FlexGrid>(QStringLiteral("VSFlexGrid1"));
    grid->setFrozenCols(3);
    // The signal is sent by hand to stand for the user's drag, and the file is expected to be
    // written without closing the screen.
    emit grid->AfterUserFreeze();
    QStringList written;
    // The name of the layout file is not assumed: every file of the folder is read, and exactly
    // one must hold the new value.
    for (const QFileInfo& f : QDir(app.path(QStringLiteral("system"))).entryInfoList(QDir::Files)) {
        QFile file(f.filePath());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains("FrozenCol=3"))
            written << f.fileName();
    }
    EXPECT_EQ(written.size(), 1) << written.join(u',').toStdString();
}

// Only the list follows the screen's size: it keeps 8 px to the right edge and 10 px to
// the bottom, 複数ソート stays at its right edge and 閉じる at the window's; the frames
// and the option groups keep their places and sizes once they have the room they ask.
TEST_F(AdvPrint, AResizeGrowsOnlyTheListWithSortAndCloseAtTheRightEdge) {
    open();
    auto* grid = screen->ctl<FlexGrid>(QStringLiteral("VSFlexGrid1"));
    QWidget* sort = screen->ctl(QStringLiteral("pbSort"));
    QWidget* close = screen->ctl(QStringLiteral("pbClose"));
    QWidget* options = screen->ctl(QStringLiteral("frPrint"));
    QWidget* tabs = screen->ctl(QStringLiteral("TabStrip1"));
    QWidget* page = screen->ctl(QStringLiteral("frTab(3)"))->parentWidget();   // the stack of layout pages
    // The widgets have different parents, so their own positions cannot be compared; all are
    // brought into the screen's coordinates.
    const auto inScreen = [this](const QWidget* w) { return QRect(w->mapTo(screen, QPoint(0, 0)), w->size()); };
    QRect optionsAt, tabsAt, pageAt;
    int gridHeight = 0;
    // The first size is the reference. The second changes the height alone, the third both width
    // and height.
    for (const QSize size : {QSize(1400, 900), QSize(1400, 1000), QSize(1700, 960)}) {
        screen->resize(size);
        // A resize may take effect later than the call, so the positions are read only after the
        // screen reports the new size.
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->size() == size; }));
        QApplication::processEvents();
        const std::string at = std::to_string(size.width()) + " x " + std::to_string(size.height());
        const QRect g = inScreen(grid);
        // QRect::right() is the last pixel inside, hence the + 1: at a width of 1400 the list ends
        // at 1392.
        EXPECT_EQ(g.right() + 1, size.width() - 8) << at;
        EXPECT_EQ(g.bottom() + 1, size.height() - 10) << at;
        EXPECT_EQ(inScreen(sort).right(), g.right()) << at;
        EXPECT_LT(inScreen(sort).bottom(), g.top()) << at;
        EXPECT_EQ(inScreen(close).right() + 1, size.width() - 8) << at;
        // True only in the first pass, while the rectangle is still the default one. That pass
        // stores the places and leaves the comparisons to the later sizes.
        if (optionsAt.isNull()) {
            optionsAt = inScreen(options);
            tabsAt = inScreen(tabs);
            pageAt = inScreen(page);
            gridHeight = g.height();
            continue;
        }
        EXPECT_EQ(inScreen(options).topLeft(), optionsAt.topLeft()) << at;
        EXPECT_EQ(inScreen(options).height(), optionsAt.height()) << at;
        EXPECT_EQ(inScreen(tabs), tabsAt) << at;
        EXPECT_EQ(inScreen(page).topLeft(), pageAt.topLeft()) << at;
        EXPECT_EQ(inScreen(page).size(), pageAt.size()) << at;
        EXPECT_EQ(inScreen(options).width(), optionsAt.width()) << at;
        // 900 is the height of the first size: at 1000 the list must be exactly 100 taller, at 960
        // exactly 60.
        EXPECT_EQ(g.height() - gridHeight, size.height() - 900) << at;
    }
}

// The saved-search button is a picture without caption.
TEST_F(AdvPrint, TheSavedSearchButtonIsAPictureWithoutCaption) {
    open();
    auto* quick = screen->ctl<QPushButton>(QStringLiteral("pbQuick"));
    ASSERT_NE(quick, nullptr);
    EXPECT_TRUE(quick->text().isEmpty());
    EXPECT_FALSE(quick->icon().isNull());
    // An icon can be non-null and still have no picture behind it, so a real pixmap is asked for
    // as well.
    EXPECT_FALSE(quick->icon().pixmap(16, 16).isNull());
}

// The captions and tips of the screen, blanks included.
TEST_F(AdvPrint, EveryControlCarriesItsCaption) {
    open();
    // The name includes the index of a control array, such as "pbClear4(3)". A tip of nullptr
    // means that the tip is not checked, not that it must be empty.
    const struct {
        const char* name;
        const char16_t* caption;
        const char16_t* tip;
    } cases[] = {
        {"optCategory(0)", u"　居住用", nullptr},   {"optCategory(1)", u"　事業用", nullptr},
        {"optAdvMode(0)", u"通常", nullptr},        {"optAdvMode(1)", u"テンプレート", nullptr},
        {"chkBukken2(0)", u"物件名表示", nullptr},  {"pbClear4(3)", u" クリア", nullptr},
        {"Label3", u"ここには会社情報が入ります", nullptr},
        {"frSelectEx8(7)", u"物件８", nullptr},     {"pbClearEx2(1)", u" クリア", nullptr},
        {"pbPrevEx4(0)", u"物件表示", nullptr},
        {"Label2", u"広告タイトル（２画面には適用されません）", nullptr},
        {"chkAddress2", u"住所2を表示しない", nullptr}, {"Label1", u"広告有効期限", nullptr},
        {"chkPrintDateDisp", u"作成日を表示しない", nullptr},
        {"chkAllBukken", u"物件名表示(一括設定)", nullptr},
        {"pbCommand(0)", u" 印刷", nullptr},        {"pbCommand(1)", u" ﾌﾟﾚﾋﾞｭｰ", nullptr},
        {"pbCommand(2)", u"　色編集", nullptr},     {"pbCommand(4)", u" アイコン", nullptr},
        {"pbAllClear", u"　　オールクリア", nullptr}, {"pbCommand(3)", u"検索", nullptr},
        {"pbReset", u"検索リセット", nullptr},      {"pbQuick", u"", nullptr},
        {"pbLoad", u"　 呼出", u"選択した状態を呼び出します。"},
        {"pbSave", u"　 保存", u"現在の選択状態を保存します。"},
        {"pbSort", u" 複数ソート", nullptr},        {"pbClose", u"閉じる", nullptr},
        {"chkDebugMode", u"配置ﾃﾞﾊﾞｯｸﾞOFF", nullptr},
        {"Label4", u"前回選択した画像が無い場合はコンボボックスは空欄になります。コンボボックスから別の画像を選択してください。", nullptr},
    };
    for (const auto& c : cases) {
        QWidget* w = screen->ctl(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        // Stays empty for a widget of any other class, so such a control fails against every
        // caption that is not empty.
        QString shown;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            shown = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            shown = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            shown = g->title();
        EXPECT_EQ(shown, QString::fromUtf16(c.caption)) << c.name;
        if (c.tip)
            EXPECT_EQ(w->toolTip(), QString::fromUtf16(c.tip)) << c.name;
    }
    // The order counts as well as the words: index 0 is １コマ, so a tab's index is one lower than
    // the number given to showLayout, where 3 is ４コマ.
    const QStringList tabs{QStringLiteral("１コマ"), QStringLiteral("２コマ"), QStringLiteral("４コマ"), QStringLiteral("８コマ")};
    auto* strip = screen->ctl<QTabBar>(QStringLiteral("TabStrip1"));
    ASSERT_EQ(strip->count(), 4);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(strip->tabText(t), tabs[t]) << t;
}
