// The display settings tab of the website basic settings window opened from the upload
// window's menu: the station page over the lines and stations, the featured grids with
// their name box, the kind grid, the panels and the CSV export.
#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QFile>
#include <QGroupBox>
#include <QTabWidget>
#include <QScrollBar>
#include <QTest>

#include "core/config/SysFile_homepage.h"
#include "core/shellkt/mShellKt_masters.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/text/TextCodec.h"
#include "ui/grid/FlexGrid.h"
#include "webui_settings/InfoHpFixture.h"

namespace HpWinTest {
namespace {

// Drives the settings window as a user would: each test fills an in-test database, opens the
// window on a panel, clicks cells and buttons, then checks the grid texts, the tables after OK or
// the collected message boxes. The add helpers must run before openOn, which loads the master data
// that the window shows. Edits live in the window until ok() writes them, so a test reads the
// database only to see what was or was not saved. Grid helpers use the grid's own 1-based
// numbering, with row 0 for the captions.
class InfoHpDisplay : public InfoHp {
protected:
    // The save handlers set by the CSV tests capture the test's locals by reference or its this
    // pointer, so they must be dropped before the next test could call one.
    void TearDown() override {
        FileChooser::setSaveHandler({});
        InfoHp::TearDown();
    }
    // order is the display order, independent of the line number and of the insertion order; tests
    // use that to tell a lookup by position from a lookup by number.
    void addLine(int no, const QString& name, int order) {
        db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (?, ?, ?)"),
                   {no, name, order});
    }
    // flags: the three website flags, or Null for all three.
    void addStation(int line, int no, const QString& name, int order,
                    std::optional<std::array<bool, 3>> flags) {
        // Null is written into the SQL text itself instead of being bound, so the station has
        // three truly unset flags, which flagsOf reports as "NNN" until a save replaces them.
        if (flags)
            db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位, HP表示, "
                                      "HP表示J, HP表示P) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {line, no, name, order, (*flags)[0], (*flags)[1], (*flags)[2]});
        else
            db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位, HP表示, "
                                      "HP表示J, HP表示P) VALUES (?, ?, ?, ?, Null, Null, Null)"),
                       {line, no, name, order});
    }
    // kind is the 切替フラグ, which is also the index of the VsTokusen grid that lists the row; no
    // counts from 0 inside its kind.
    void addFeatured(int kind, int no, const QString& name, const QString& file, bool shown) {
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {kind, no, name, file, shown});
    }
    // Opens the window on the display tab with that panel shown.
    void openOn(int panel) {
        // Must follow the inserts of the test: rows added after this load are not in the master
        // data when the window opens.
        mShellKt::LoadMasterData(db);
        openFromMenu();
        auto* tabs = field<QTabWidget>(QStringLiteral("ssSys"));
        // The tab is found by its key property, so the helper doesn't depend on the tab's position
        // or caption.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->property("key").toString() == u"HP_APPEAR")
                tabs->setCurrentIndex(i);
        QApplication::processEvents();
        // click() does nothing on a disabled button, so a panel that depends on an option needs
        // that option set before this call.
        field<QPushButton>(QStringLiteral("ssMode(%1)").arg(panel))->click();
        QApplication::processEvents();
    }
    FlexGrid* grid(const QString& name) { return field<FlexGrid>(name); }
    // row and the column from ColIndex are 1-based while the model counts from 0, hence the two
    // subtractions: row 2 is model row 1. An empty key means the first column. Row 0, the
    // captions, has no model index and can't be clicked this way.
    void clickCell(FlexGrid* g, int row, const QString& key) {
        const int col = key.isEmpty() ? 1 : g->ColIndex(key);
        // A cell outside the viewport would give a rectangle that the click can't hit, so it is
        // scrolled into view before its rectangle is taken.
        g->scrollTo(g->model()->index(row - 1, col - 1));
        const QRect cell = g->visualRect(g->model()->index(row - 1, col - 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // setCurrentIndex doesn't emit activated, which Qt sends only for a user's choice, so the
    // signal is emitted by hand to run the window's handler.
    void chooseKind(int kind) {
        auto* c = field<QComboBox>(QStringLiteral("CombMode"));
        c->setCurrentIndex(kind);
        emit c->activated(kind);
    }
    // entry is the position in the list, not the line number or its display order. As in
    // chooseKind, the signal has to be emitted by hand.
    void chooseLine(int entry) {
        auto* c = field<QComboBox>(QStringLiteral("CobEnsen"));
        c->setCurrentIndex(entry);
        emit c->activated(entry);
    }
    // The grid's column as "text,text,…" over its data rows.
    QString columnOf(FlexGrid* g, const QString& key) {
        QStringList out;
        for (int row = 1; row < g->Rows(); ++row)
            out << g->TextMatrix(row, g->ColIndex(key));
        return out.join(u',');
    }
    // Gives one character per flag in the order HP表示, HP表示J, HP表示P: 1 for True, 0 for False, N for
    // Null. A station with flags true, false, true reads "101". A station that doesn't exist gives
    // an empty string, so it can't match an expected value by chance.
    QString flagsOf(int line, int station) {
        return rows(QStringLiteral("SELECT IIf(HP表示 Is Null,'N',IIf(HP表示,'1','0')) & IIf(HP表示J Is "
                                   "Null,'N',IIf(HP表示J,'1','0')) & "
                                   "IIf(HP表示P Is Null,'N',IIf(HP表示P,'1','0')) FROM 駅名マスタ WHERE "
                                   "沿線番号=%1 AND 駅番号=%2")
                        .arg(line)
                        .arg(station))
            .value(0);
    }
    // Types a name into the featured name box of the cell and presses Enter.
    void typeName(FlexGrid* g, int row, const QString& name) {
        auto* box = field<VbTextBox>(QStringLiteral("txtFileName"));
        box->clear(); // a refused name left in the box would be checked again as the focus leaves
        clickCell(g, row, QStringLiteral("ファイル名"));
        // A failed ASSERT leaves only this helper; the test goes on, but it is already marked as
        // failed.
        ASSERT_TRUE(box->isVisible());
        box->setText(name);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Three lines in display order 0 中央線, 1 山手線, 2 京王線 (table order differs).
    void threeLines() {
        addLine(20, QStringLiteral("山手線"), 1);
        addLine(10, QStringLiteral("中央線"), 0);
        addLine(30, QStringLiteral("京王線"), 2);
        // 中野 goes in before 新宿 although it is displayed after it, so a list in table order would
        // show up as a wrong result.
        addStation(10, 2, QStringLiteral("中野"), 2, std::array{true, false, true});
        addStation(10, 1, QStringLiteral("新宿"), 1, std::array{true, true, true});
        addStation(20, 1, QStringLiteral("渋谷"), 1, std::array{false, false, false});
        // The only station with Null flags; it must show as 非表示 and be saved as False.
        addStation(20, 2, QStringLiteral("原宿"), 2, std::nullopt);
        addStation(30, 1, QStringLiteral("調布"), 1, std::array{true, true, true});
    }
};

// A line listed after a gap in the display order or after an unnamed line shows its own
// stations, and a click changes its own station's flag.
TEST_F(InfoHpDisplay, ALineAfterAGapOrAnUnnamedLineShowsItsOwnStations) {
    addLine(10, QStringLiteral("中央線"), 0);
    addLine(40, QString(), 1);
    addLine(30, QStringLiteral("京王線"), 3);
    addStation(10, 1, QStringLiteral("新宿"), 1, std::array{true, true, true});
    addStation(40, 1, QStringLiteral("無名駅"), 1, std::array{true, true, true});
    addStation(30, 1, QStringLiteral("調布"), 1, std::array{true, true, true});
    openOn(0);
    auto* lines = field<QComboBox>(QStringLiteral("CobEnsen"));
    // The unnamed line gets no entry, so only 中央線 and 京王線 are listed.
    ASSERT_EQ(lines->count(), 2);
    ASSERT_EQ(lines->itemText(1), u"京王線");
    // Entry 1 stands for the line with display order 3. Taking the entry number as the display
    // order would land on order 1, the unnamed line, and list 無名駅.
    chooseLine(1);
    FlexGrid* g = grid(QStringLiteral("VsEnsen"));
    EXPECT_EQ(columnOf(g, QStringLiteral("駅名")), u"調布");
    clickCell(g, 1, QStringLiteral("HP表示"));
    EXPECT_EQ(columnOf(g, QStringLiteral("HP表示")), u"非表示");
    chooseLine(0);
    EXPECT_EQ(columnOf(g, QStringLiteral("駅名")), u"新宿");
    // Going away and back proves that the click was stored for 調布 itself and not just painted in
    // the grid.
    chooseLine(1);
    EXPECT_EQ(columnOf(g, QStringLiteral("HP表示")), u"非表示");
}

TEST_F(InfoHpDisplay, LineEntryListsTheStationsOfThatDisplayOrderWithTheKindsFlags) {
    threeLines();
    // The window opens with kind 0 and the first line chosen, so the checks below need no choice
    // beforehand.
    openOn(0);
    auto* lines = field<QComboBox>(QStringLiteral("CobEnsen"));
    ASSERT_EQ(lines->count(), 3);
    EXPECT_EQ(lines->itemText(0), u"中央線");
    EXPECT_EQ(lines->itemText(2), u"京王線");
    FlexGrid* g = grid(QStringLiteral("VsEnsen"));
    EXPECT_EQ(columnOf(g, QStringLiteral("駅名")), u"新宿,中野");
    EXPECT_EQ(columnOf(g, QStringLiteral("HP表示")), u"表示,表示");
    // The station number is in the grid but hidden from the user.
    EXPECT_TRUE(g->ColHidden(g->ColIndex(QStringLiteral("駅番号"))));
    EXPECT_FALSE(g->CellPicture(1, g->ColIndex(QStringLiteral("HP表示"))).isNull());
    EXPECT_EQ(g->CellPictureAlignment(1, g->ColIndex(QStringLiteral("HP表示"))), 1) << "the picture left of the text";
    struct Case {
        int entry, kind;
        const char16_t* names;
        const char16_t* flags;
    };
    // The kind picks the flag column: 0 reads HP表示, 1 HP表示J and 2 HP表示P. 中野 has true, false, true,
    // so it is 表示 for kind 0 and 非表示 for kind 1. 原宿 has Null flags and reads as 非表示, the same as
    // 渋谷 with False.
    for (const Case& c :
         {Case{0, 1, u"新宿,中野", u"表示,非表示"}, Case{1, 1, u"渋谷,原宿", u"非表示,非表示"},
          Case{1, 2, u"渋谷,原宿", u"非表示,非表示"}, Case{2, 0, u"調布", u"表示"}}) {
        chooseKind(c.kind);
        chooseLine(c.entry);
        EXPECT_EQ(columnOf(g, QStringLiteral("駅名")), QString::fromUtf16(c.names)) << c.entry << c.kind;
        EXPECT_EQ(columnOf(g, QStringLiteral("HP表示")), QString::fromUtf16(c.flags)) << c.entry << c.kind;
    }
}

TEST_F(InfoHpDisplay, ChoicesStayInTheWorkingTableAndOkWritesEveryFlagOfEveryStation) {
    threeLines();
    openOn(0);
    FlexGrid* g = grid(QStringLiteral("VsEnsen"));
    clickCell(g, 2, QStringLiteral("HP表示")); // 中野, kind 0: 表示 -> 非表示
    EXPECT_EQ(columnOf(g, QStringLiteral("HP表示")), u"表示,非表示");
    clickCell(g, 1, QStringLiteral("駅名")); // not the display column
    EXPECT_EQ(columnOf(g, QStringLiteral("HP表示")), u"表示,非表示");
    // " 全て表示" on 山手線 for 事業用 only.
    chooseKind(1);
    chooseLine(1);
    // Acts on the shown line and kind only. The checks after OK confirm it: 山手線 ends as "010",
    // with the other two kinds still off, and 中野 on the other line keeps its middle flag 0.
    field<QPushButton>(QStringLiteral("pbAllUp"))->click();
    EXPECT_EQ(columnOf(g, QStringLiteral("HP表示")), u"表示,表示");
    // Back to the first line and kind: the earlier click survived.
    chooseKind(0);
    chooseLine(0);
    EXPECT_EQ(columnOf(g, QStringLiteral("HP表示")), u"表示,非表示");
    chooseLine(1);
    EXPECT_EQ(columnOf(g, QStringLiteral("HP表示")), u"非表示,非表示");
    EXPECT_EQ(flagsOf(10, 2), u"101"); // nothing written before OK
    ok();
    // settings turns null once OK has closed the window.
    EXPECT_TRUE(settings.isNull());
    EXPECT_EQ(flagsOf(10, 1), u"111");
    // Only the first flag was clicked off, so "101" becomes "001"; the flags of the other two
    // kinds are written back as they were.
    EXPECT_EQ(flagsOf(10, 2), u"001");
    EXPECT_EQ(flagsOf(20, 1), u"010");
    EXPECT_EQ(flagsOf(20, 2), u"010"); // Null flags saved as False, 事業用 shown
    EXPECT_EQ(flagsOf(30, 1), u"111");
    // At least one station's flags differ from what was loaded, which is what raises the flag; the
    // unchanged case is tested further down.
    EXPECT_TRUE(HpOutput::LayoutChanged);
}

// A click on a caption or on the fixed corner is on no station: the station clicked before keeps
// its choice, and OK saves it.
TEST_F(InfoHpDisplay, AClickOnTheCornerOrACaptionChangesNoStation) {
    threeLines();
    openOn(0);
    FlexGrid* g = grid(QStringLiteral("VsEnsen"));
    clickCell(g, 2, QStringLiteral("HP表示")); // 中野, kind 0: 表示 -> 非表示
    ASSERT_EQ(columnOf(g, QStringLiteral("HP表示")), u"表示,非表示");
    // The corner is a button that the table view creates itself, so it has no field name and is
    // looked up by type among the grid's children.
    auto* corner = g->findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    QTest::mouseClick(corner, Qt::LeftButton, {}, corner->rect().center());
    QHeaderView* captions = g->horizontalHeader();
    // ColIndex counts from 1 and header sections from 0.
    const int shown = g->ColIndex(QStringLiteral("HP表示")) - 1;
    // The click goes to the header's viewport, at the middle of the display column's caption. That
    // is the column where a click on a station would toggle, so a handler that checked only the
    // column would change 中野 again.
    QTest::mouseClick(captions->viewport(), Qt::LeftButton, {},
                      QPoint(captions->sectionViewportPosition(shown) + captions->sectionSize(shown) / 2, captions->height() / 2));
    EXPECT_EQ(columnOf(g, QStringLiteral("HP表示")), u"表示,非表示");
    ok();
    EXPECT_EQ(flagsOf(10, 2), u"001");
}

TEST_F(InfoHpDisplay, UnchangedOrTwiceToggledStationsLeaveTheFullOutputFlag) {
    threeLines();
    for (bool toggleTwice : {false, true}) {
        // The flag is global and outlives the window, so each round starts by clearing it.
        HpOutput::LayoutChanged = false;
        openOn(0);
        if (toggleTwice) {
            FlexGrid* g = grid(QStringLiteral("VsEnsen"));
            clickCell(g, 1, QStringLiteral("HP表示"));
            // The second click brings 新宿 back to its loaded value. The flag must compare the final
            // state with the loaded one and not count clicks.
            clickCell(g, 1, QStringLiteral("HP表示"));
        }
        ok();
        EXPECT_FALSE(HpOutput::LayoutChanged) << toggleTwice;
        // 原宿 starts with Null flags, and the first round already saves them as False. Turning Null
        // into False must not count as a change, or the flag checked above would be set.
        EXPECT_EQ(flagsOf(20, 2), u"000") << toggleTwice; // written again, Null as False
    }
}

TEST_F(InfoHpDisplay, NoLinesShowTheSingleEntryAndAnEmptyGrid) {
    openOn(0);
    auto* lines = field<QComboBox>(QStringLiteral("CobEnsen"));
    ASSERT_EQ(lines->count(), 1);
    EXPECT_EQ(lines->itemText(0), u"未設定");
    // The one row is the caption row.
    EXPECT_EQ(grid(QStringLiteral("VsEnsen"))->Rows(), 1);
    // The button and OK must both cope with a list that has no station and an entry that stands
    // for no line.
    field<QPushButton>(QStringLiteral("pbAllNonUp"))->click();
    ok();
    EXPECT_TRUE(settings.isNull());
}

TEST_F(InfoHpDisplay, PanelButtonsSwitchThePageCaptionAndTheCsvButton) {
    openOn(0);
    auto* frame = field<QGroupBox>(QStringLiteral("frmStaition"));
    auto* csv = field<QPushButton>(QStringLiteral("pbCSV"));
    EXPECT_EQ(frame->title(), u"駅HP表示設定");
    EXPECT_TRUE(csv->isHidden());
    // Without the search-condition and area lists their panels cannot be chosen.
    EXPECT_FALSE(field<QPushButton>(QStringLiteral("ssMode(2)"))->isEnabled());
    EXPECT_FALSE(field<QPushButton>(QStringLiteral("ssMode(3)"))->isEnabled());
    // setChecked emits toggled but not clicked, so the panel button has to follow the box's state
    // and not a mouse click on it.
    field<QCheckBox>(QStringLiteral("chkSearchList"))->setChecked(true);
    EXPECT_TRUE(field<QPushButton>(QStringLiteral("ssMode(2)"))->isEnabled());
    field<QPushButton>(QStringLiteral("ssMode(1)"))->click();
    EXPECT_EQ(frame->title(), u"特選HP表示設定");
    EXPECT_FALSE(csv->isHidden());
    EXPECT_EQ(field<QTabWidget>(QStringLiteral("ssattb"))->currentIndex(), 1);
    field<QPushButton>(QStringLiteral("ssMode(0)"))->click();
    EXPECT_TRUE(csv->isHidden());
}

// Unticking the search-condition lists while their panel is shown goes back to the station
// panel and turns their panel button off.
TEST_F(InfoHpDisplay, UntickingTheSearchListsLeavesTheirPanelForTheStationPanel) {
    // Written before the window opens, because without this option the button of panel 2 is
    // disabled and openOn couldn't reach the panel.
    writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("SearchList"), QStringLiteral("1"));
    openOn(2);
    auto* panels = field<QTabWidget>(QStringLiteral("ssattb"));
    auto* frame = field<QGroupBox>(QStringLiteral("frmStaition"));
    ASSERT_EQ(panels->currentIndex(), 2);
    ASSERT_EQ(frame->title(), u"検索条件HP表示設定");
    field<QCheckBox>(QStringLiteral("chkSearchList"))->setChecked(false);
    EXPECT_EQ(panels->currentIndex(), 0);
    EXPECT_EQ(frame->title(), u"駅HP表示設定");
    EXPECT_TRUE(field<QPushButton>(QStringLiteral("pbCSV"))->isHidden());
    // The button of the current panel is marked by its back color, so the mark has to move along
    // with the panel even though nobody clicked that button.
    EXPECT_EQ(VbControl::backColor(field<QPushButton>(QStringLiteral("ssMode(0)"))), VbControl::bgr(128, 255, 255));
    EXPECT_FALSE(field<QPushButton>(QStringLiteral("ssMode(2)"))->isEnabled());
}

TEST_F(InfoHpDisplay, FeaturedNamesAreRefusedForSymbolsAndNamesInUse) {
    addFeatured(0, 0, QStringLiteral("新築"), QStringLiteral("shinchiku"), true);
    addFeatured(0, 1, QStringLiteral("駅近"), QStringLiteral("ekichika"), false);
    // A row of another kind: its name must be refused in the first grid too, since names are
    // unique across all kinds.
    addFeatured(1, 0, QStringLiteral("店舗"), QStringLiteral("tenpo"), true);
    openOn(1);
    FlexGrid* g = grid(QStringLiteral("VsTokusen(0)"));
    EXPECT_EQ(columnOf(g, QStringLiteral("特選")), u"新築,駅近");
    EXPECT_EQ(columnOf(g, QStringLiteral("HP表示")), u"表示,非表示");
    // the load leaves each filled grid's last display cell current
    for (const auto& [name, row] : {std::pair{"VsTokusen(0)", 2}, std::pair{"VsTokusen(1)", 1}}) {
        FlexGrid* filled = grid(QString::fromLatin1(name));
        EXPECT_EQ(filled->Row(), row) << name;
        EXPECT_EQ(filled->Col(), filled->ColIndex(QStringLiteral("HP表示"))) << name;
    }
    struct Case {
        const char16_t* typed;
        const char16_t* title; // nullptr: accepted
    };
    // Row 2 is 駅近, whose own name is ekichika. Typing that again is accepted, as a row doesn't
    // clash with itself, while shinchiku belongs to row 1 and tenpo to another kind. A tab is
    // refused like the listed symbols, but spaces are allowed.
    for (const Case& c : {Case{u"a#b", u"フォルダ名使用不可"}, Case{u"x(1", u"フォルダ名使用不可"},
                          Case{u"a\tb", u"フォルダ名使用不可"}, Case{u"tenpo", u"同一ファイル名使用不可"},
                          Case{u"shinchiku", u"同一ファイル名使用不可"}, Case{u"ekichika", nullptr},
                          Case{u" near station ", nullptr}}) {
        // Emptied for each case, so the size checked below counts only the boxes that this name
        // raised.
        boxes.clear();
        typeName(g, 2, QString::fromUtf16(c.typed));
        if (c.title) {
            ASSERT_EQ(boxes.size(), 1) << QString::fromUtf16(c.typed).toStdString();
            EXPECT_EQ(boxes[0].title, QString::fromUtf16(c.title));
            // After a refusal the box stays open over the cell; after an accepted name it closes.
            EXPECT_TRUE(field<VbTextBox>(QStringLiteral("txtFileName"))->isVisible());
            EXPECT_NE(g->TextMatrix(2, g->ColIndex(QStringLiteral("ファイル名"))),
                      QString::fromUtf16(c.typed));
        } else {
            EXPECT_TRUE(boxes.isEmpty()) << QString::fromUtf16(c.typed).toStdString();
            EXPECT_EQ(g->TextMatrix(2, g->ColIndex(QStringLiteral("ファイル名"))),
                      QString::fromUtf16(c.typed));
            EXPECT_FALSE(field<VbTextBox>(QStringLiteral("txtFileName"))->isVisible());
        }
    }
    EXPECT_TRUE(boxes.isEmpty() || boxes[0].prompt.contains(QStringLiteral("/\\*<>$,:?|'[]!#()\"")));
    ok();
    // The grid keeps " near station " as typed, and the save trims the outer spaces but leaves the
    // inner one.
    EXPECT_EQ(rows(QStringLiteral("SELECT ファイル名 FROM 特選マスタ WHERE 切替フラグ=0 ORDER BY 特選No")),
              (QStringList{QStringLiteral("shinchiku"), QStringLiteral("near station")}));
}

// The name box stands over its cell: a scroll of the grid sideways, as well as up or
// down, hides it.
TEST_F(InfoHpDisplay, AScrollOfAFeaturedGridEitherWayHidesTheNameBox) {
    for (int i = 0; i < 30; ++i)
        addFeatured(0, i, QStringLiteral("特選%1").arg(i), QStringLiteral("toku%1").arg(i), true);
    openOn(1);
    FlexGrid* g = grid(QStringLiteral("VsTokusen(0)"));
    // With 30 rows and a narrow grid both scroll bars have a range; without one, setValue would
    // change nothing and the box would rightly stay.
    g->setFixedWidth(160);
    QApplication::processEvents();
    auto* box = field<VbTextBox>(QStringLiteral("txtFileName"));
    for (QScrollBar* bar : {g->horizontalScrollBar(), g->verticalScrollBar()}) {
        // Repeated for each bar, since the scroll before it has hidden the box.
        clickCell(g, 2, QStringLiteral("ファイル名"));
        ASSERT_TRUE(box->isVisible());
        ASSERT_GT(bar->maximum(), 0);
        // The click may already have scrolled the grid, so the bar goes to whichever end it isn't
        // at. Setting the value it already has would emit no signal.
        bar->setValue(bar->value() > 0 ? 0 : bar->maximum());
        EXPECT_FALSE(box->isVisible()) << (bar == g->horizontalScrollBar() ? "sideways" : "up or down");
    }
}

TEST_F(InfoHpDisplay, ClearedFeaturedNamesTakeTheFirstFreeRowName) {
    addFeatured(0, 0, QStringLiteral("新築"), QStringLiteral("a"), true);
    addFeatured(0, 1, QStringLiteral("駅近"), QStringLiteral("tokusen2"), true);
    addFeatured(0, 2, QStringLiteral("角部屋"), QStringLiteral("tokusen3"), true);
    addFeatured(1, 0, QStringLiteral("店舗"), QStringLiteral("b"), true);
    openOn(1);
    FlexGrid* g = grid(QStringLiteral("VsTokusen(0)"));
    // Clearing assigns no name yet: the name is chosen at OK. If row 1 took "tokusen1" here,
    // typing that name for 事業用 below would be refused as already in use.
    typeName(g, 1, QString());
    // Only the grid of the chosen kind is shown, so the other grid can be clicked only after this.
    chooseKind(1);
    typeName(grid(QStringLiteral("VsTokusen(1)")), 1, QStringLiteral("tokusen1"));
    ok();
    // Row 1 of 居住用 would be "tokusen1", taken by 事業用; 2 and 3 are taken too.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT 切替フラグ & ':' & ファイル名 FROM 特選マスタ ORDER BY 切替フラグ, 特選No")),
              (QStringList{QStringLiteral("0:tokusen4"), QStringLiteral("0:tokusen2"),
                           QStringLiteral("0:tokusen3"), QStringLiteral("1:tokusen1")}));
    // The featured cache follows the save.
    ASSERT_EQ(ConfigSetting.Tokusen[0].Items.size(), 3);
    EXPECT_EQ(ConfigSetting.Tokusen[0].Items[0].FileName, u"tokusen4");
}

TEST_F(InfoHpDisplay, FeaturedButtonsAndTogglesChangeOnlyTheShownKind) {
    addFeatured(0, 0, QStringLiteral("新築"), QStringLiteral("a"), false);
    addFeatured(1, 0, QStringLiteral("店舗"), QStringLiteral("b"), false);
    addFeatured(1, 1, QStringLiteral("事務所"), QStringLiteral("c"), true);
    openOn(1);
    chooseKind(1);
    EXPECT_TRUE(grid(QStringLiteral("VsTokusen(0)"))->isHidden());
    EXPECT_FALSE(grid(QStringLiteral("VsTokusen(1)"))->isHidden());
    field<QPushButton>(QStringLiteral("pbAllSyuHpUp"))->click();
    // 事務所 starts as shown, stays so after the button and is turned off by this click, while 店舗
    // goes from off to on. Both rows therefore end up different from their start, and 新築 of kind 0
    // stays off.
    clickCell(grid(QStringLiteral("VsTokusen(1)")), 2, QStringLiteral("HP表示"));
    EXPECT_EQ(columnOf(grid(QStringLiteral("VsTokusen(1)")), QStringLiteral("HP表示")), u"表示,非表示");
    EXPECT_EQ(columnOf(grid(QStringLiteral("VsTokusen(0)")), QStringLiteral("HP表示")), u"非表示");
    // No row was added for kind 2, so its grid has captions only.
    EXPECT_EQ(grid(QStringLiteral("VsTokusen(2)"))->Rows(), 1);
    ok();
    EXPECT_EQ(
        rows(QStringLiteral(
            "SELECT 切替フラグ & ':' & IIf(HP表示,'1','0') FROM 特選マスタ ORDER BY 切替フラグ, 特選No")),
        (QStringList{QStringLiteral("0:0"), QStringLiteral("1:1"), QStringLiteral("1:0")}));
}

TEST_F(InfoHpDisplay, KindCellsToggleOnlyOnTheDisplayColumnAndSetBothCategories) {
    const QStringList names{QStringLiteral("マンション"), QStringLiteral("アパート"), QStringLiteral("店舗"),
                            QStringLiteral("事務所")};
    for (int id = 0; id < 4; ++id)
        db.execute(QStringLiteral("INSERT INTO 種目マスタ (ID, 名称) VALUES (?, ?)"), {id, names[id]});
    // Five flags feed three rows: the first two belong to 居住用, the next two to 事業用 and the last to
    // the parking row.
    HpGeneralSetting.Visible = {true, true, true, true, false};
    // Saved before the window opens, so that the window finds these values however it loads them.
    SysFile::SaveHomepage();
    openOn(0);
    FlexGrid* g = grid(QStringLiteral("VsSyubetu"));
    // The names in brackets come from 種目マスタ, IDs 0 and 1 here and 2 and 3 in the next row.
    EXPECT_EQ(g->TextMatrix(1, 1), u"居住用(マンション・アパート)");
    EXPECT_EQ(g->TextMatrix(2, 1), u"事業用(店舗・事務所)");
    EXPECT_EQ(columnOf(g, QStringLiteral("HP表示")), u"表示,表示,非表示");
    // the load leaves the parking row's display cell current
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->Col(), g->ColIndex(QStringLiteral("HP表示")));
    clickCell(g, 2, QStringLiteral("種別"));
    EXPECT_EQ(columnOf(g, QStringLiteral("HP表示")), u"表示,表示,非表示");
    clickCell(g, 2, QStringLiteral("HP表示"));
    clickCell(g, 3, QStringLiteral("HP表示"));
    EXPECT_EQ(columnOf(g, QStringLiteral("HP表示")), u"表示,非表示,表示");
    // The picture stands left of the text (the grid draws the text after it), not over it.
    for (int row = 1; row <= 3; ++row) {
        const int col = g->ColIndex(QStringLiteral("HP表示"));
        EXPECT_FALSE(g->CellPicture(row, col).isNull()) << row;
        EXPECT_EQ(g->CellPictureAlignment(row, col), 1) << row;
    }
    ok();
    // Row 2 was switched off, which clears flags 2 and 3 together; row 3 was switched on, which
    // sets flag 4. Flags 0 and 1 keep their value.
    const QStringList expected{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
                               QStringLiteral("0"), QStringLiteral("1")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(hp(QStringLiteral("Visible%1").arg(i)), expected[i]) << i;
}

TEST_F(InfoHpDisplay, FeaturedListCsvHoldsTheShownColumnsWithQuotedCommas) {
    // The proposed file name starts with the date as yyMMdd, so the clock is fixed to get 161216.
    Clock::setFixed(QDateTime(QDate(2016, 12, 16), QTime(9, 0)));
    addFeatured(1, 0, QStringLiteral("店舗,角地"), QStringLiteral("tenpo"), true);
    addFeatured(1, 1, QStringLiteral("事務所"), QString(), false);
    openOn(1);
    chooseKind(1);
    FileChooser::SaveRequest asked;
    const QString target = folder.path(QStringLiteral("Output/list.csv"));
    // The folder has to exist already: a path in a missing folder leads to the error box, as a
    // later test shows.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Stands in for the file dialog: it records what the window proposed and answers with the path
    // to write.
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
        asked = r;
        return target;
    });
    field<QPushButton>(QStringLiteral("pbCSV"))->click();
    EXPECT_EQ(asked.fileName, u"161216【 事業用 】特選表示一覧.csv");
    EXPECT_EQ(asked.title, u"ＣＳＶファイルを保存");
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Captions are always quoted, but a value is quoted only if it holds a comma: 店舗,角地 is and 事務所
    // isn't. The empty file name leaves two commas side by side. Lines end in CR LF and the bytes
    // are CP932, so the raw bytes are compared and not decoded text.
    EXPECT_EQ(f.readAll(), TextCodec::toCp932(QStringLiteral("\"特選\",\"ファイル名\",\"HP表示\"\r\n"
                                                             "\"店舗,角地\",tenpo,表示\r\n"
                                                             "事務所,,非表示\r\n")));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(InfoHpDisplay, EmptyListSaysSoAndOpensNoDialog) {
    openOn(1);
    bool asked = false;
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest&) {
        asked = true;
        return QString();
    });
    field<QPushButton>(QStringLiteral("pbCSV"))->click();
    // The check for data comes before the question for a file, so the user isn't asked to name a
    // file that would never be written.
    EXPECT_FALSE(asked);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"データがありません。");
    EXPECT_EQ(boxes[0].title, u"データなし");
}

TEST_F(InfoHpDisplay, CsvThatCannotBeWrittenShowsTheErrorBox) {
    addFeatured(0, 0, QStringLiteral("新築"), QStringLiteral("a"), true);
    openOn(1);
    // Opening a file for writing doesn't create its parent folders, so this path fails on open.
    FileChooser::setSaveHandler([this](const FileChooser::SaveRequest&) {
        return folder.path(QStringLiteral("no/such/folder/x.csv"));
    });
    field<QPushButton>(QStringLiteral("pbCSV"))->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"エラー情報");
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNo：")));
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("ErrDescription：")));
    // An override cursor covers the whole application until it is restored, so the error path must
    // take it back as well.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(InfoHpDisplay, MapOptionSwitchesTheFourMapBlocksKeepingTheirValues) {
    writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("UseGoogleMap"),
                 QStringLiteral("1"));
    writeSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), QStringLiteral("ZoomDetailsMap"),
                 QStringLiteral("12"));
    MapSetting.Area = QStringLiteral("MAPPLE10");
    openFromMenu();
    QList<QGroupBox*> blocks;
    // The blocks are picked out by their titles; exactly four hits means that each is there once.
    for (QGroupBox* box : settings->findChildren<QGroupBox*>())
        for (const char16_t* title :
             {u"詳細ページ(パソコン)", u"詳細ページ(携帯電話)", u"ストリートビュー", u"ルート検索"})
            if (box->title() == QString::fromUtf16(title))
                blocks << box;
    ASSERT_EQ(blocks.size(), 4);
    auto* map = field<QCheckBox>(QStringLiteral("chkGoogleMap"));
    ASSERT_TRUE(map->isChecked());
    map->setChecked(false);
    for (QGroupBox* b : blocks)
        EXPECT_FALSE(b->isEnabled()) << b->title().toStdString();
    // A child of a disabled group box counts as disabled too, so the field needs no switching of
    // its own.
    EXPECT_FALSE(field<QLineEdit>(QStringLiteral("txtMapZoom"))->isEnabled());
    map->setChecked(true);
    for (QGroupBox* b : blocks)
        EXPECT_TRUE(b->isEnabled()) << b->title().toStdString();
    // Switching off only disables the fields; the zoom read from the settings must still be there
    // when the option comes back.
    EXPECT_EQ(textOf(QStringLiteral("txtMapZoom")), u"12");
}

} // namespace
} // namespace HpWinTest
