// The placement import window as a user meets it: reading a file into the grid, the check
// marks and filters, the settings panel, the log, and the way in from the agent register.
#include "PlacementFixture.h"
#include "platform/os/AppEnv.h"
#include "support/RefusedSettings.h"
#include "support/OrdinaryUser.h"

#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QSplitter>
#include <QTest>
#include <QKeyEvent>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>

#include <functional>

#include "agent/fAgentMastEx.h"
#include "exchange/repeat/fRepeatConfirm.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "support/ClickGestures.h"
#include "support/ForcedFailure.h"
#include "support/TopLevelWindows.h"
#include "ui/Twips.h"

namespace {

// Drives the import window `w` through its real controls and compares what a user would see. A
// test stores earlier imports, hands a written file to choose(), then presses buttons, clicks
// cells or triggers menu actions, and looks at the grid, the count label, the log list, the
// settings file or `boxes`. `boxes` holds one string per message box, its text and title joined by
// "|". The stored data has to be in place before choose(), since the read is what fills the data
// numbers. Grid row 0 is the heading, so a grid without data has one row.
class PlacementWindow : public PlacementTest {
protected:
    // The fields follow the heading order: the office's, the origin number, then the extra
    // columns. `more` needs as many entries as header() was given extras, or the read leaves the
    // row out for its field count.
    static QStringList row(const QString& origin, const QStringList& more = {}) {
        return office() + QStringList{origin} + more;
    }
    // Four rows; 1024 and 1026 were imported before from agent 12.
    void readFour() {
        // Stored before the file is chosen, so grid rows 1 and 3 get data numbers and rows 2 and 4
        // get none. The filter tests rely on this split.
        addOriginAgent(12);
        addImported(u"T_取扱物件"_qs, 500, 12, 1024);
        addImported(u"T_不要物件"_qs, 501, 12, 1026);
        choose(writeFile(header({u"物件分類"_qs, u"HP公開"_qs}),
                         {row(u"1024"_qs, {u"5"_qs, u"TRUE"_qs}), row(u"1025"_qs, {u"0"_qs, u"false"_qs}),
                          row(u"1026"_qs, {u"1"_qs, u"true"_qs}), row(u"1027"_qs, {u"2"_qs, u"x"_qs})}));
    }
    // One digit per data row in grid order, so "1000" means that only row 1 is ticked. Hidden rows
    // are included, which lets the tests tell a hidden tick from a removed one.
    QString checks() const {
        QString s;
        for (int r = 1; r < w->VSFlexGrid1()->Rows(); ++r)
            s += w->IsChecked(r) ? u'1' : u'0';
        return s;
    }
    // Looks the action up by its object name and runs it without its menu being open, so whether
    // the menu offers the item has to be tested separately.
    void trigger(const char* action) { w->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }
};

TEST_F(PlacementWindow, ReadingFillsTheGridTheOfficeAndTheDataNumbersOfRowsImportedBefore) {
    readFour();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    FlexGrid* g = w->VSFlexGrid1();
    // The heading and four data rows. An ASSERT, because the cells read below exist only when all
    // four rows arrived.
    ASSERT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->ColKey(1), u"選択"_qs);
    EXPECT_EQ(g->ColKey(g->Cols() - 1), u"データ番号"_qs);
    // Agent number, hyphen, origin number: agent 12 and origin 1024 give "12-1024". Row 2, origin
    // 1025, was not imported before and stays empty.
    EXPECT_EQ(cell(1, u"データ番号"_qs), u"12-1024"_qs);
    EXPECT_EQ(cell(2, u"データ番号"_qs), QString());
    EXPECT_EQ(cell(3, u"データ番号"_qs), u"12-1026"_qs);
    EXPECT_EQ(cell(1, u"物件分類"_qs), u"5"_qs);
    // The file's TRUE is shown as a word, not as the text that was read.
    EXPECT_EQ(cell(1, u"HP公開"_qs), u"公開"_qs);
    EXPECT_EQ(g->TextMatrix(4, 0), u"4"_qs);
    EXPECT_EQ(text(u"labCompanyName"_qs), u"ABC不動産"_qs);
    EXPECT_EQ(text(u"labCompanyURL"_qs), u"http://abc.example.jp"_qs);
    // Ticked rows over shown rows: nothing is ticked after a read, and all four rows are shown.
    EXPECT_EQ(text(u"labCount"_qs), u"0/4件"_qs);
    EXPECT_EQ(w->ctl<QLineEdit>(u"TxFileNm"_qs)->text(), u"placement.mtk"_qs);
}

TEST_F(PlacementWindow, ReadingReportsTheLinesLeftOutForTheirFieldCount) {
    // The middle row has one field more than the headings, while the rows around it fit and must
    // survive.
    choose(writeFile(header(), {row(u"1"_qs), row(u"2"_qs, {u"surplus"_qs}), row(u"3"_qs)}));
    EXPECT_EQ(boxes, QStringList{u"項目数が見出し行と合わない行が 1 行あり、取り込み一覧に読み込みませんでした。\r\n"
                                 "行番号：3|データ読み込み"_qs});
    EXPECT_EQ(w->VSFlexGrid1()->Rows(), 3);
    // The left-out row leaves no gap, so the file's third data row stands in grid row 2.
    EXPECT_EQ(cell(2, u"物件番号"_qs), u"3"_qs);
}

// Reading only looks up: a write into any table the reading touches would fail the read.
TEST_F(PlacementWindow, ReadingWritesNothing) {
    addOriginAgent(12, 2);
    // Four tables times three events give twelve forced failures. The condition 1 is true for
    // every row, so a single write of any of these kinds is refused.
    for (const char* table : {"業者マスタ", "客付ダウンロードマスタ", "T_取扱物件", "T_不要物件"})
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            failWritesWhen(db, QString::fromUtf8(table), event, u"1"_qs);
    choose(writeFile(header(), {row(u"1"_qs), row(u"2"_qs)}));
    // A refused write would have shown up as a box; an empty list together with two data rows
    // means the read went through.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(w->VSFlexGrid1()->Rows(), 3);
    // A 客付 agent is no listing agent to the look-up: no data numbers.
    EXPECT_EQ(cell(1, u"データ番号"_qs), QString());
}

TEST_F(PlacementWindow, AFileOfAnotherFormatIsRefusedAndLeavesNoRows) {
    // Fills the grid first, so that the single row left at the end shows the refused file cleared
    // the earlier rows.
    readFour();
    // Five headings and five fields: the field count fits, so the refusal can only come from the
    // headings.
    choose(writeFile({u"会社名"_qs, u"物件番号"_qs, u"TEL"_qs, u"Fax"_qs, u"Email"_qs}, {{u"a"_qs, u"1"_qs, u"t"_qs, u"f"_qs, u"e"_qs}}));
    EXPECT_EQ(boxes, QStringList{u"このファイルは提供物件ファイル形式ではありません。|データ読み込み"_qs});
    EXPECT_EQ(w->VSFlexGrid1()->Rows(), 1);
}

// A file that is not there is told as missing; one that is there but cannot be read is a
// faulty file with its error, not a missing one. Neither leaves rows.
TEST_F(PlacementWindow, AFileThatCannotBeReadIsToldByItsErrorNotAsMissing) {
    readFour();
    const QString path = folder.path(QStringLiteral("Temp/placement.mtk"));
    boxes.clear();
    choose(folder.path(QStringLiteral("Temp/none.mtk")));
    EXPECT_EQ(boxes, QStringList{u"指定したファイルが見つかりません。\r\nErrorNo.53|データ読み込み"_qs});
    EXPECT_EQ(w->VSFlexGrid1()->Rows(), 1);

    // The file stays in sight of an ordinary user (its folders can be passed), unreadable.
    const QByteArray folders[] = {QFile::encodeName(folder.folder()), QFile::encodeName(folder.path(QStringLiteral("Temp")))};
    // 0711 lets other users pass through a folder without listing it, so the file can still be
    // found by its path.
    for (const QByteArray& f : folders)
        ASSERT_EQ(::chmod(f.constData(), 0711), 0);
    // Mode 0 takes away every permission, but root reads such a file all the same. That is why the
    // read below runs within the scope of an OrdinaryUser.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    boxes.clear();
    {
        OrdinaryUser user;
        choose(path);
    }
    ::chmod(QFile::encodeName(path).constData(), 0644);
    // The modes are put back before the next ASSERT. A failing ASSERT leaves the test at once and
    // would otherwise leave the folders and the file with the altered modes.
    for (const QByteArray& f : folders)
        ::chmod(f.constData(), 0700);
    ASSERT_EQ(boxes.size(), 1);
    // Only the beginning and the end of the box are compared; further error text between them is
    // left open.
    EXPECT_TRUE(boxes[0].startsWith(u"ファイルが異常です。\r\nErrorNo.70\r\nErrorInfo：書き込みできません。"_qs))
        << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].endsWith(u"|データ読み込み"_qs));
    EXPECT_EQ(w->VSFlexGrid1()->Rows(), 1);
}

TEST_F(PlacementWindow, StoredOnlyUnchecksRowsWithoutANumberAndShowAllLeavesThemUnchecked) {
    readFour();
    // The button works as a switch: the first press ticks every row and turns its caption to 全解除,
    // the second unticks them all.
    press(u"rbnSelect"_qs);
    EXPECT_EQ(checks(), u"1111"_qs);
    EXPECT_EQ(w->ctl<QPushButton>(u"rbnSelect"_qs)->text(), u"全解除"_qs);
    press(u"rbnSelect"_qs);
    EXPECT_EQ(checks(), u"0000"_qs);
    w->ToggleRow(1);
    w->ToggleRow(2);
    // Rows 1 and 2 are ticked at this point. Row 2 has no data number, so this filter hides it and
    // takes its tick away; rows 1 and 3 stay shown, one of them ticked, hence 1/2.
    press(u"rbnChange(2)"_qs);
    EXPECT_EQ(checks(), u"1000"_qs);
    EXPECT_TRUE(w->VSFlexGrid1()->RowHidden(2));
    EXPECT_EQ(text(u"labCount"_qs), u"1/2件"_qs);
    // Showing all rows again raises only the second number: row 2 comes back without its tick, so
    // the count is 1/4.
    press(u"rbnChange(0)"_qs);
    EXPECT_FALSE(w->VSFlexGrid1()->RowHidden(2));
    EXPECT_EQ(checks(), u"1000"_qs);
    EXPECT_EQ(text(u"labCount"_qs), u"1/4件"_qs);
}

TEST_F(PlacementWindow, CheckingAllUnderNotStoredChecksHiddenRowsAndCountsTheShownOnes) {
    readFour();
    // Shows the rows without a data number, 2 and 4, and hides 1 and 3.
    press(u"rbnChange(1)"_qs);
    trigger("mnuPopup_AllChecking");
    // All four rows carry a tick, yet the label and SelectedCount() give 2, because both leave the
    // hidden rows 1 and 3 out.
    EXPECT_EQ(checks(), u"1111"_qs);
    EXPECT_EQ(text(u"labCount"_qs), u"2/2件"_qs);
    EXPECT_EQ(w->SelectedCount(), 2);
    trigger("mnuPopup_AllUnchecking");
    EXPECT_EQ(checks(), u"0000"_qs);
}

TEST_F(PlacementWindow, CheckingEveryRowByClicksPressesSelectAll) {
    readFour();
    // No press of the button here: ticking the fourth and last row must switch it down by itself,
    // and unticking any one row must release it.
    for (int r = 1; r <= 4; ++r)
        w->ToggleRow(r);
    auto* all = w->ctl<QPushButton>(u"rbnSelect"_qs);
    EXPECT_TRUE(all->isChecked());
    EXPECT_EQ(all->text(), u"全解除"_qs);
    EXPECT_EQ(checks(), u"1111"_qs);
    w->ToggleRow(2);
    EXPECT_FALSE(all->isChecked());
    EXPECT_EQ(checks(), u"1011"_qs);
}

TEST_F(PlacementWindow, AClickOnTheCheckCellTogglesItsRowAndARightClickInADataColumnKeepsTheSelection) {
    readFour();
    FlexGrid* g = w->VSFlexGrid1();
    clickCell(g, 2, 1);
    EXPECT_EQ(checks(), u"0100"_qs);
    EXPECT_EQ(text(u"labCount"_qs), u"1/4件"_qs);
    // The same row in a data column: its tick from the click before must stay as it is.
    clickCell(g, 2, 3);
    EXPECT_EQ(checks(), u"0100"_qs);
    // Taken after the left clicks, which is the state the right click on row 4 must not change.
    const int before = g->Row();
    clickCell(g, 4, 3, Qt::RightButton);
    EXPECT_EQ(g->Row(), before);
    // The menu on the check column: the selection's items only while several rows are selected.
    clickCell(g, 4, 1, Qt::RightButton);
    auto* menu = w->findChild<QMenu*>(u"mnuPopup"_qs);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(w->findChild<QAction*>(u"mnuPopup_SelChecking"_qs)->isVisible());
    menu->close();
    // Row 2 still has its tick from the first click. The item sets ticks and does not flip them:
    // flipping rows 2 and 3 would give "0010" and not "0110".
    g->Select(2, 1, 3, 1);
    trigger("mnuPopup_SelChecking");
    EXPECT_EQ(checks(), u"0110"_qs);
}

// A drag down the check column selects rows and ticks none; a right click on a selected
// row's check cell then offers the selection's items, which tick every selected row.
TEST_F(PlacementWindow, ADragDownTheCheckColumnSelectsTheRowsTheMenuTicks) {
    readFour();
    FlexGrid* g = w->VSFlexGrid1();
    QWidget* cells = g->viewport();
    // The model counts from 0 and has no heading row or column, while the grid counts its data
    // from 1: cell (1, 1) is index (0, 0).
    const auto at = [g](int r, int c) { return g->visualRect(g->model()->index(r - 1, c - 1)).center(); };
    // `button` is the one that changed and `buttons` those held after the event. A drag's move
    // therefore has no button of its own but the left one held, and the release has none held.
    const auto send = [cells](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(p), cells->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(cells, &e);
    };
    send(QEvent::MouseButtonPress, at(1, 1), Qt::LeftButton, Qt::LeftButton);
    // The drag passes through row 2 before it ends on row 3, as a hand's would.
    for (int r = 2; r <= 3; ++r)
        send(QEvent::MouseMove, at(r, 1), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at(3, 1), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(checks(), u"0000"_qs);
    // Row() stays where the drag began and RowSel() is where it ended, so the selection covers
    // rows 1 to 3.
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->RowSel(), 3);
    // Row 2 lies inside the selection. The right click must leave the selection whole, or the menu
    // would not offer its items and three rows would not be ticked.
    send(QEvent::MouseButtonPress, at(2, 1), Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, at(2, 1), Qt::RightButton, Qt::NoButton);
    auto* menu = w->findChild<QMenu*>(u"mnuPopup"_qs);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(w->findChild<QAction*>(u"mnuPopup_SelChecking"_qs)->isVisible());
    menu->close();
    trigger("mnuPopup_SelChecking");
    EXPECT_EQ(checks(), u"1110"_qs);
}

TEST_F(PlacementWindow, ClosingTheSettingsPanelOnAFileThatRefusesItIsToldAndTheTypedFeeStays) {
    press(u"rbnSetting"_qs);
    w->ctl<QLineEdit>(u"txtChukai"_qs)->setText(u"2"_qs);
    boxes.clear();
    {
        // Refuses the settings file only while this block runs; the second close further down
        // meets a file that can be written.
        RefusedSettingsFile refused(AppEnv::nativePath(SettingsPaths::sysDatFile()));
        QTest::mouseClick(w->ctl<QPushButton>(u"rbnSetting"_qs), Qt::LeftButton);
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(u"75"_qs)) << boxes[0].toStdString();
    // The failed close leaves the window as before the click: panel open, button down and the
    // typed 2 still in its box, so the user can try again.
    EXPECT_TRUE(w->ctl<QWidget>(u"SSPanel1"_qs)->isVisible());
    EXPECT_TRUE(w->ctl<QPushButton>(u"rbnSetting"_qs)->isChecked());
    EXPECT_EQ(w->ctl<QLineEdit>(u"txtChukai"_qs)->text(), u"2"_qs);
    EXPECT_EQ(SettingsFile(SettingsPaths::sysDatFile()).readText(u"PlacementProperty"_qs, u"Chukai"_qs, u"<none>"_qs),
              u"<none>"_qs);
    // Closed again on a file that takes it: stored.
    QTest::mouseClick(w->ctl<QPushButton>(u"rbnSetting"_qs), Qt::LeftButton);
    EXPECT_FALSE(w->ctl<QWidget>(u"SSPanel1"_qs)->isVisible());
    EXPECT_EQ(SettingsFile(SettingsPaths::sysDatFile()).readText(u"PlacementProperty"_qs, u"Chukai"_qs), u"2"_qs);
}

TEST_F(PlacementWindow, ClosingTheSettingsPanelStoresDefaultsForEmptyBoxes) {
    press(u"rbnSetting"_qs);
    EXPECT_TRUE(w->ctl<QWidget>(u"SSPanel1"_qs)->isVisible());
    w->ctl<QLineEdit>(u"txtChukai"_qs)->setText(QString());
    // Index -1 means no unit is chosen, the combo box's counterpart to the empty fee box.
    w->ctl<QComboBox>(u"cobChukai"_qs)->setCurrentIndex(-1);
    w->ctl<QCheckBox>(u"chkStationMatch"_qs)->setChecked(true);
    // Any other button closes (and saves) the panel first.
    press(u"pbLog"_qs);
    EXPECT_FALSE(w->ctl<QWidget>(u"SSPanel1"_qs)->isVisible());
    // Opened after the panel has closed, so that it reads what the close stored: fee 1 and unit ヶ月
    // for the empty boxes, and "1" for the ticked check box.
    const SettingsFile dat(SettingsPaths::sysDatFile());
    EXPECT_EQ(dat.readText(u"PlacementProperty"_qs, u"Chukai"_qs), u"1"_qs);
    EXPECT_EQ(dat.readText(u"PlacementProperty"_qs, u"Chukai-Unit"_qs), u"ヶ月"_qs);
    EXPECT_EQ(dat.readText(u"PlacementProperty"_qs, u"EkiCheck"_qs), u"1"_qs);
    // The default is also put into the box, so the panel shows the same fee as the file when it is
    // opened again.
    EXPECT_EQ(w->ctl<QLineEdit>(u"txtChukai"_qs)->text(), u"1"_qs);
}

TEST_F(PlacementWindow, TheFeeUnitIsChosenFromItsListOnly) {
    press(u"rbnSetting"_qs);
    auto* unit = w->ctl<QComboBox>(u"cobChukai"_qs);
    unit->setCurrentIndex(unit->findText(u"ヶ月"_qs));
    for (const QString& typed : {u"円"_qs, u"万"_qs, u"%"_qs}) {
        // The event carries the character as text with key code 0. Inside the loop this name hides
        // the fixture's press().
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
        QApplication::sendEvent(unit, &press);
    }
    EXPECT_EQ(unit->currentText(), u"ヶ月"_qs);
}

// A click on the log list (on a line or beside the lines), on the status bar, the file
// box, a pane or into the grid closes the settings panel; a right click on the log does not.
TEST_F(PlacementWindow, AClickOnTheLogOrAnotherPartOfTheWindowClosesTheSettingsPanel) {
    QListWidget* log = w->ListView1();
    log->addItems({QString(), u"1 登録"_qs});
    // Lets the list lay out the new lines; the positions taken next depend on it.
    QApplication::processEvents();
    const QPoint line = log->visualItemRect(log->item(1)).center();
    // A point just above the lower edge. The ASSERT makes sure that it lies on no line, or the
    // "below" case would only repeat the click on a line.
    const QPoint below(4, log->viewport()->height() - 4);
    ASSERT_EQ(log->itemAt(below), nullptr);
    const struct {
        const char* where;
        QWidget* widget;
        Qt::MouseButton button;
        QPoint at;
        // True unless a case says otherwise; only the right click on the log turns it off.
        bool closes = true;
    } clicks[] = {
        {"a log line", log->viewport(), Qt::LeftButton, line},
        {"a log line, right button", log->viewport(), Qt::RightButton, line, false},
        {"below the log lines", log->viewport(), Qt::LeftButton, below},
        {"the status bar", w->ctl<QWidget>(u"StatusBar1"_qs), Qt::LeftButton, QPoint(4, 4)},
        {"the file box", w->ctl<QWidget>(u"TxFileNm"_qs), Qt::LeftButton, QPoint(4, 4)},
        {"pane A", w->ctl<QWidget>(u"frPaneA"_qs), Qt::LeftButton, QPoint(1, 1)},
        {"pane C", w->ctl<QWidget>(u"frPaneC"_qs), Qt::LeftButton, QPoint(1, 1)},
        {"the grid", w->VSFlexGrid1()->viewport(), Qt::LeftButton, QPoint(4, 4)},
    };
    for (const auto& c : clicks) {
        // The right-click case leaves the panel open, and pressing the button then would close it,
        // so it is pressed only when the panel is hidden.
        if (!w->ctl<QWidget>(u"SSPanel1"_qs)->isVisible())
            press(u"rbnSetting"_qs);
        ASSERT_TRUE(w->ctl<QWidget>(u"SSPanel1"_qs)->isVisible()) << c.where;
        QTest::mouseClick(c.widget, c.button, {}, c.at);
        EXPECT_EQ(w->ctl<QWidget>(u"SSPanel1"_qs)->isVisible(), !c.closes) << c.where;
    }
}

// Of every gesture on the parts of the window that close the settings panel, only a Click does.
TEST_F(PlacementWindow, OnlyAClickOnThePartsOfTheWindowClosesTheSettingsPanel) {
    auto* splitter = w->ctl<QSplitter>(u"SSSplitter1"_qs);
    // A disabled part hands the click on to its container: the window takes it as its own
    // (not the log's viewport, whose list takes it).
    const struct {
        const char* where;
        QWidget* place;
        bool handsOn;
    } places[] = {
        {"the log", w->ListView1()->viewport(), false},
        {"the status bar", w->ctl<QWidget>(u"StatusBar1"_qs), true},
        {"the file box", w->ctl<QWidget>(u"TxFileNm"_qs), true},
        {"pane B", w->ctl<QWidget>(u"frPaneB"_qs), true},
        {"a splitter handle", splitter->handle(1), true},
        {"the window", w, false},
    };
    // Each gesture is tried at each place. SCOPED_TRACE names the pair, since the expectation
    // itself gives no hint which one failed.
    for (const auto& [where, place, handsOn] : places)
        for (const ClickGesture& g : clickGestures()) {
            SCOPED_TRACE(std::string(where) + ": " + g.name);
            if (!w->ctl<QWidget>(u"SSPanel1"_qs)->isVisible())
                press(u"rbnSetting"_qs);
            ASSERT_TRUE(w->ctl<QWidget>(u"SSPanel1"_qs)->isVisible());
            g.perform(place);
            // Two ways to close: the gesture is a click, or it disables the control and the click
            // lands on the container. A gesture that disables the control thus closes the panel at
            // the status bar, where handsOn is true, but not at the log.
            const bool closes = g.isClick || (g.disables == ClickGesture::Disables::Control && handsOn);
            EXPECT_EQ(w->ctl<QWidget>(u"SSPanel1"_qs)->isVisible(), !closes);
        }
}

// A press on the filter button that is already down, and opening the duplicate choice's
// list by the keys without a pick, close the settings panel too.
TEST_F(PlacementWindow, ThePressedFilterAndTheDuplicateListOpenedByKeysCloseTheSettingsPanel) {
    // The test doesn't assume which filter is down at the start; it searches the three buttons and
    // stops if none is checked.
    QPushButton* down = nullptr;
    for (int i = 0; i < 3; ++i)
        if (auto* b = w->ctl<QPushButton>(QStringLiteral("rbnChange(%1)").arg(i)); b->isChecked())
            down = b;
    ASSERT_NE(down, nullptr);
    auto* duplicate = w->ctl<QComboBox>(u"cobDuplicate"_qs);
    const struct {
        const char* how;
        std::function<void()> act;
    } cases[] = {
        {"the pressed filter", [&] { QTest::mouseClick(down, Qt::LeftButton); }},
        {"F4 on the duplicate choice", [&] { duplicate->setFocus(); QTest::keyClick(duplicate, Qt::Key_F4); }},
        {"Alt+Down on the duplicate choice", [&] { duplicate->setFocus(); QTest::keyClick(duplicate, Qt::Key_Down, Qt::AltModifier); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        press(u"rbnSetting"_qs);
        ASSERT_TRUE(w->ctl<QWidget>(u"SSPanel1"_qs)->isVisible());
        // Remembered before the keys, since opening the list must not change the choice.
        const int choice = duplicate->currentIndex();
        c.act();
        EXPECT_FALSE(w->ctl<QWidget>(u"SSPanel1"_qs)->isVisible());
        // A press on the filter that is already down must not release it, or no filter would be
        // left in force.
        EXPECT_TRUE(down->isChecked());
        // F4 and Alt+Down open the list; it is closed here so that the next case does not start
        // with a popup in the way.
        duplicate->hidePopup();
        EXPECT_EQ(duplicate->currentIndex(), choice);
    }
}

// 閉じる keeps 120 twips to the right of pane A, the grid reaches pane B's right edge and
// ends 60 twips above its bottom, the log ends 60 twips before pane C's right edge and
// above its bottom; so too after the splitter moved.
TEST_F(PlacementWindow, TheControlsKeepTheirGapsToThePaneEdges) {
    auto* splitter = w->ctl<QSplitter>(u"SSSplitter1"_qs);
    // mapTo() gives the control's place in the pane even when it is not a direct child.
    // QRect::right() is the last pixel inside, hence the extra 1: in a pane 200 wide, a control at
    // 50 with width 142 has right() 191 and a gap of 8.
    const auto gaps = [this](const QString& pane, QWidget* control) {
        QWidget* p = w->ctl<QWidget>(pane);
        const QRect r(control->mapTo(p, QPoint(0, 0)), control->size());
        return QPair<int, int>(p->width() - r.right() - 1, p->height() - r.bottom() - 1);
    };
    const int g60 = 60 / TwipsPerPixel, g120 = 120 / TwipsPerPixel;
    // Round 0 checks the layout as opened, round 1 after 40 pixels went from the splitter's second
    // part to its third.
    for (int round = 0; round < 2; ++round) {
        // The layout has to settle after the splitter's move before any gap is measured.
        QApplication::processEvents();
        EXPECT_EQ(gaps(u"frPaneA"_qs, w->ctl<QWidget>(u"pbBack"_qs)).first, g120) << round;
        EXPECT_EQ(gaps(u"frPaneB"_qs, w->VSFlexGrid1()), qMakePair(0, g60)) << round;
        EXPECT_EQ(gaps(u"frPaneC"_qs, w->ListView1()), qMakePair(g60, g60)) << round;
        QList<int> sizes = splitter->sizes();
        sizes[1] -= 40;
        sizes[2] += 40;
        splitter->setSizes(sizes);
    }
}

// A click on a splitter handle closes the panel even when the handle does not move.
TEST_F(PlacementWindow, AClickOnTheSplitterClosesTheSettingsPanel) {
    auto* splitter = w->ctl<QSplitter>(u"SSSplitter1"_qs);
    ASSERT_GE(splitter->count(), 2);
    // Starts at 1 because QSplitter keeps handle 0 hidden. Each part after the first has its
    // handle in front, so every usable handle is clicked.
    for (int i = 1; i < splitter->count(); ++i) {
        press(u"rbnSetting"_qs);
        ASSERT_TRUE(w->ctl<QWidget>(u"SSPanel1"_qs)->isVisible()) << i;
        QTest::mouseClick(splitter->handle(i), Qt::LeftButton);
        EXPECT_FALSE(w->ctl<QWidget>(u"SSPanel1"_qs)->isVisible()) << "handle " << i;
    }
}

TEST_F(PlacementWindow, TheFeeBoxKeepsDigitsAndOnePoint) {
    auto* fee = w->ctl<QLineEdit>(u"txtChukai"_qs);
    // Set as a whole, the text is filtered from left to right: 1 stays, a goes, the first point
    // and 5 stay, the second point and x go, 2 stays, which makes 1.52.
    fee->setText(u"1a.5.x2"_qs);
    EXPECT_EQ(fee->text(), u"1.52"_qs);
    // Typed keys: only a digit, or a "." while the text keeps none outside the selection.
    press(u"rbnSetting"_qs);
    ASSERT_TRUE(fee->isVisible());
    fee->setFocus();
    // Positions refer to "1.5", whose point is at index 1. A typed point counts only against
    // points that survive: over the selected point it is accepted and the text looks the same,
    // over the whole text only "." is left.
    const struct {
        const char* what;
        int selectFrom, selectLength;  // the caret where the length is 0
        Qt::Key key;
        QString shown;
    } cases[] = {
        {"a point before the point", 0, 0, Qt::Key_Period, u"1.5"_qs},
        {"a point after the point", 3, 0, Qt::Key_Period, u"1.5"_qs},
        {"a letter", 1, 0, Qt::Key_A, u"1.5"_qs},
        {"a minus", 0, 0, Qt::Key_Minus, u"1.5"_qs},
        {"a digit at the start", 0, 0, Qt::Key_7, u"71.5"_qs},
        {"a point over the selected point", 1, 1, Qt::Key_Period, u"1.5"_qs},
        {"a point over the selected text", 0, 3, Qt::Key_Period, u"."_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fee->setText(u"1.5"_qs);
        fee->setSelection(c.selectFrom, c.selectLength);
        // A selection of length 0 is not relied on to place the caret, so the caret is set on its
        // own.
        if (c.selectLength == 0)
            fee->setCursorPosition(c.selectFrom);
        QTest::keyClick(fee, c.key);
        EXPECT_EQ(fee->text(), c.shown);
    }
}

TEST_F(PlacementWindow, TheWindowIsNeverSmallerThan950By600) {
    // Asks for far less than the minimum; the limit applies to the frame, title bar and borders
    // included.
    w->resize(400, 300);
    EXPECT_GE(w->frameGeometry().width(), 950);  // the outer window
    EXPECT_GE(w->frameGeometry().height(), 600);
}

TEST_F(PlacementWindow, TheRuleSettingsOpenThePlacementModeWithoutRecords) {
    fRepeatConfirm::registerWindow();
    // These start values differ from the ones expected below, so the test also fails if the window
    // never opens and the hook is not called.
    int mode = -1, appear = -1;
    QString records = u"x"_qs;
    fRepeatConfirm::setShowHook([&](fRepeatConfirm& c) {
        mode = c.Mode;
        appear = c.AppearMode;
        records = c.keltoNo;
    });
    // Any number other than -1 will do: it shows that opening the rule settings resets the field.
    w->BukkenNo = 5;
    press(u"pbParitySet"_qs);
    // The hook refers to local variables of this test and must be gone before they are.
    fRepeatConfirm::setShowHook({});
    EXPECT_EQ(mode, 4);
    EXPECT_EQ(appear, 1);
    EXPECT_EQ(records, QString());
    EXPECT_EQ(w->BukkenNo, -1);
}

TEST_F(PlacementWindow, AReopenedWindowTakesItsSizeBackAndAMinimisedOneOpensNormal) {
    w->resize(1100, 700);
    w->close();
    // Runs pending deferred deletes, so that the first window is gone before another one is made.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto again = std::make_unique<fPlacementGet>();
    again->Form_Load();
    EXPECT_EQ(again->size(), QSize(1100, 700));
    again->showMinimized();
    again->close();
    // Deleted before the deferred deletes are run: Qt drops events posted to a destroyed object,
    // so the window cannot be deleted twice.
    again.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fPlacementGet third;
    third.Form_Load();
    EXPECT_FALSE(third.isMinimized());
    EXPECT_FALSE(third.windowState() & Qt::WindowMinimized);
    // This window lives on the stack and is never closed, so its unload is called by hand.
    third.Form_Unload();
}

TEST_F(PlacementWindow, TheLogIsSavedFromItsSecondLineOnly) {
    QString saved;
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
        saved = r.fileName;
        return folder.path(u"Output/log.txt"_qs);
    });
    // The log is still empty: the handler must not be called, which leaves `saved` empty.
    press(u"pbLog"_qs);
    EXPECT_TRUE(saved.isEmpty());
    w->ListView1()->addItems({QString(), u"1 登録"_qs, u"取込件数 1 件"_qs});
    // Answers the question about creating the file, which does not exist yet.
    answers << int(MsgBox::vbYes);
    press(u"pbLog"_qs);
    EXPECT_TRUE(saved.endsWith(u"Placementlog.txt"_qs));
    QFile f(folder.path(u"Output/log.txt"_qs));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The empty first line is missing from the file, and every line, the last one too, ends in CR
    // LF. The text is stored in code page 932.
    EXPECT_EQ(TextCodec::fromCp932(f.readAll()), u"1 登録\r\n取込件数 1 件\r\n"_qs);
    FileChooser::setSaveHandler({});
}

// The dialog asks before it creates a file that is not there and replaces one that is
// without asking.
TEST_F(PlacementWindow, SavingTheLogAsksBeforeCreatingAFileOnly) {
    const QString createQuestion = u"log.txt\r\nこのファイルは存在しません。\r\nファイルを作成しますか?|取込ログファイルを保存"_qs;
    // In the last case the answer would be No, but no question is expected, so the old content is
    // replaced regardless.
    const struct {
        const char* what;
        QByteArray before;  // "" when there is no file
        int answer;
        QStringList boxes;
        QString after;  // "<none>" when no file
    } cases[] = {
        {"new, Yes", {}, int(MsgBox::vbYes), {createQuestion}, u"1 登録\r\n"_qs},
        {"new, No", {}, int(MsgBox::vbNo), {createQuestion}, u"<none>"_qs},
        {"there", "old", int(MsgBox::vbNo), {}, u"1 登録\r\n"_qs},
    };
    const QString path = folder.path(u"Output/log.txt"_qs);
    bool replaceWithoutAsking = false;
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
        replaceWithoutAsking = r.replaceWithoutAsking;
        return path;
    });
    w->ListView1()->addItems({QString(), u"1 登録"_qs});
    for (const auto& c : cases) {
        // Removes what the case before wrote, or "new" would find a file there. The QFile below
        // closes at the end of its block, before the window opens the same path.
        QFile::remove(path);
        if (!c.before.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.before);
        }
        boxes.clear();
        answers = {c.answer};
        press(u"pbLog"_qs);
        EXPECT_TRUE(replaceWithoutAsking) << c.what;
        EXPECT_EQ(boxes, c.boxes) << c.what;
        QFile f(path);
        EXPECT_EQ(f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : u"<none>"_qs, c.after) << c.what;
    }
    FileChooser::setSaveHandler({});
}

// The register opens the window, stays disabled while it is open, and is refreshed and
// enabled again when it closes.
TEST_F(PlacementWindow, TheAgentRegistersButtonOpensTheImportAndItsCloseEnablesTheRegister) {
    // The fixture's own window would be found as well; without it, exactly one import window has
    // to turn up after the click.
    delete w.data();
    addAgent(5, 1, u"元付五"_qs);
    fAgentMastEx* reg = openRegister();
    loadAgent(reg, 5);
    reg->ctl<QAbstractButton>(u"pbPlacement"_qs)->click();
    const auto windows = TestWindows::topLevel<fPlacementGet>();
    ASSERT_EQ(windows.size(), 1);
    fPlacementGet* import = windows.first();
    EXPECT_TRUE(import->isVisible());
    EXPECT_FALSE(reg->isEnabled());
    // Stored while the register is disabled behind the import. Finding agent 9 in its grid at the
    // end shows that the list was read again on closing.
    addAgent(9, 1, u"元付九"_qs);
    import->ctl<QPushButton>(u"pbBack"_qs)->click();
    // Lets the closed window be deleted; `import` must not be used from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(TestWindows::topLevel<fPlacementGet>().isEmpty());
    EXPECT_TRUE(reg->isEnabled());
    FlexGrid* agents = reg->gyosyaGrid();
    // Greater than 0, because row 0 is the heading.
    EXPECT_GT(agents->FindRow(u"9"_qs, 1, agents->ColIndex(u"業者No"_qs)), 0);
}

} // namespace
