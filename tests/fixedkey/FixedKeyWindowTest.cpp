// The fixed-key window as an opener uses it: the catalogue of each show mode, the
// hand-over of a double-clicked key, the find box, always on top and closing.
#include <QHeaderView>

#include "FixedKeyWindowFixture.h"
#include "support/RefusedSettings.h"
#include "core/config/WindowPlacement.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbKeys.h"
#include "support/ChoiceSteps.h"
#include "support/WindowManagerRun.h"
#include "ui/Twips.h"
#include "core/syslib/SysLib_windows.h"

#include <QScopeGuard>
#include <QWindow>

using namespace FixedKeyTest;

namespace {

// TEST_F takes the fixture's class name as the suite name, so this empty subclass names the suite.
// GoogleTest builds a new object per test, so owner, boxes and answers start out empty each time.
class FixedKeyWindow : public FixedKeyWindowFixture {};

TEST_F(FixedKeyWindow, ShowMode8ListsUserCompanyAndCountKeysWithValues) {
    ConfigSetting.Company = QStringLiteral("東都不動産");
    // Two live rows and one held row tell the counts apart. The user key's statement reads T_取扱物件
    // alone and gives 2, 全物件数 takes in the held row and gives 3, and HP公開数 gives 1 for the row
    // holding -1.
    addLive(1, {{QStringLiteral("HP公開"), -1}});
    addLive(2);
    addHeld(3, 1);
    addUserKey(QStringLiteral("[[ %全件% ]]"), 0, QStringLiteral("SELECT 物件番号 FROM T_取扱物件"));
    addUserKey(QStringLiteral("[[ %挨拶% ]]"), 2, QStringLiteral("[[ %会社名% ]]です"));
    // The definition is not empty, so the empty value cell expected below comes from mode 3 and
    // not from a lack of text.
    addUserKey(QStringLiteral("[[ %不明% ]]"), 3, QStringLiteral("x"));
    // Set before open, because the window turns its size in twips into pixels while it loads:
    // 6,915 / 15 = 461 and 8,040 / 15 = 536, the size checked further down.
    TwipsPerPixel = 15;

    fFixedKeyMast& w = open(8);
    EXPECT_EQ(headings(w), (QStringList{U(u"生成した固定キー"), U(u"会社情報関連"), U(u"物件情報固定キー")}));
    EXPECT_EQ(group(w, U(u"会社情報関連")), (QStringList{U(u"会社名"), QStringLiteral("Email"), QStringLiteral("TEL"),
                                                          QStringLiteral("FAX"), U(u"住所"), QStringLiteral("URL"),
                                                          U(u"携帯用URL"), U(u"本日")}));
    EXPECT_EQ(group(w, U(u"物件情報固定キー")).size(), 8);
    // Values: counts now, free texts as stored, unknown modes empty, built-ins replaced.
    EXPECT_EQ(cell(w, rowOf(w, U(u"[[ %全件% ]]")), U(u"変換後データ")), QStringLiteral("2"));
    // The stored text itself contains the mark of another key. It must come out unreplaced
    // although 会社名 has a value here: replacement is not applied a second time inside a user's free
    // text.
    EXPECT_EQ(cell(w, rowOf(w, U(u"[[ %挨拶% ]]")), U(u"変換後データ")), U(u"[[ %会社名% ]]です"));
    EXPECT_EQ(cell(w, rowOf(w, U(u"[[ %不明% ]]")), U(u"変換後データ")), QString());
    EXPECT_EQ(cell(w, rowOf(w, U(u"会社名")), U(u"変換後データ")), U(u"東都不動産"));
    EXPECT_EQ(cell(w, rowOf(w, U(u"全物件数")), U(u"変換後データ")), QStringLiteral("3"));
    EXPECT_EQ(cell(w, rowOf(w, U(u"HP公開数")), U(u"変換後データ")), QStringLiteral("1"));
    // The date comes from the clock the fixture sets to 14 June 2016, so the expected text does
    // not depend on the day of the run.
    EXPECT_EQ(cell(w, rowOf(w, U(u"本日")), U(u"変換後データ")), QStringLiteral("06/14"));

    // Headings teal with white bold text; key texts blue and bold; edit marks.
    FlexGrid* g = grid(w);
    // Row 0 is the grid's header, so the catalogue starts at row 1, and its first row is the
    // heading of the first group. The helpers that scan the rows start at 1 for the same reason.
    const int heading = 1;
    ASSERT_TRUE(w.IsGroupRow(heading));
    for (int c = 1; c < g->Cols(); ++c) {
        // Colours are written blue, green, red from the high byte down: 0x808000 is half blue plus
        // half green, hence teal, and the 0xFF0000 expected for key texts below is blue, not red.
        EXPECT_EQ(g->CellBackColor(heading, c), 0x808000);
        EXPECT_TRUE(g->CellFontBold(heading, c));
        // The key column has a text colour of its own, so white is not demanded of it in a heading
        // row; background and bold still are.
        if (c != g->ColIndex(U(u"固定キー"))) {
            EXPECT_EQ(g->CellForeColor(heading, c), 0xFFFFFF);
        }
    }
    EXPECT_EQ(g->RowHeight(heading), 300);
    const int company = rowOf(w, U(u"会社名"));
    EXPECT_EQ(g->CellForeColor(company, g->ColIndex(U(u"固定キー"))), 0xFF0000);
    EXPECT_TRUE(g->CellFontBold(company, g->ColIndex(U(u"固定キー"))));
    // The picture marks a row as editable. 本日 has one although it is built in, the user key has
    // one, and 会社名, built in and fixed, has none.
    EXPECT_FALSE(g->CellPicture(rowOf(w, U(u"本日")), g->ColIndex(U(u"画像"))).isNull());
    EXPECT_FALSE(g->CellPicture(rowOf(w, U(u"[[ %挨拶% ]]")), g->ColIndex(U(u"画像"))).isNull());
    EXPECT_TRUE(g->CellPicture(company, g->ColIndex(U(u"画像"))).isNull());
    for (const char16_t* hidden : {u"オートNo", u"固定キー定義", u"モード"})
        EXPECT_TRUE(g->ColHidden(g->ColIndex(QString::fromUtf16(hidden))));

    EXPECT_EQ(w.frameGeometry().size(), QSize(461, 536));  // the outer window
    EXPECT_EQ(w.windowTitle(), U(u"固定キーマスタ"));
    // Opening the list makes no key the user's choice yet, so both buttons start disabled until a
    // row is pressed.
    EXPECT_FALSE(ctl(w, QStringLiteral("pbFixedKeyEdit"))->isEnabled());
    EXPECT_FALSE(ctl(w, QStringLiteral("pbFixedKeyDelete"))->isEnabled());
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("List"));
    EXPECT_EQ(w.CommandPage(), QStringLiteral("Command"));
    // The expression page's choice: an empty item, then the count and expression keys.
    auto* combo = ctl<VbComboBox>(w, QStringLiteral("cmbConstKey"));
    // Three user keys exist, but the mode 2 and mode 3 ones are left out: the empty item plus the
    // mode 0 key make 2.
    ASSERT_EQ(combo->listCount(), 2);
    EXPECT_EQ(combo->list(1), U(u"[[ %全件% ]]"));
    EXPECT_TRUE(QDir(folder.path(QStringLiteral("system/fixedkey"))).exists());
}

// A count key whose stored search cannot run ends the list at its row: the keys above
// it stay listed, nothing below it and no later group is.
TEST_F(FixedKeyWindow, ACountKeyThatCannotRunKeepsTheKeysAboveIt) {
    addLive(1);
    addUserKey(QStringLiteral("[[ %挨拶% ]]"), 2, QStringLiteral("こんにちは"));
    addUserKey(QStringLiteral("[[ %全件% ]]"), 0, QStringLiteral("SELECT 物件番号 FROM T_取扱物件"));
    // The table named here does not exist, so SQLite refuses the statement when the window tries
    // to count. The row stands third of four, which leaves keys on both sides of the failure to
    // check.
    addUserKey(QStringLiteral("[[ %壊れ% ]]"), 0, QStringLiteral("SELECT 物件番号 FROM 無い表"));
    addUserKey(QStringLiteral("[[ %後% ]]"), 2, QStringLiteral("後の文"));

    fFixedKeyMast& w = open(8);
    // The heading of the user's keys was added before the failure and stays. The company and count
    // groups, which come later in the list, are missing altogether.
    EXPECT_EQ(headings(w), QStringList{U(u"生成した固定キー")});
    EXPECT_EQ(group(w, U(u"生成した固定キー")), (QStringList{U(u"[[ %挨拶% ]]"), U(u"[[ %全件% ]]")}));
    EXPECT_EQ(cell(w, rowOf(w, U(u"[[ %全件% ]]")), U(u"変換後データ")), QStringLiteral("1"));
}

// One show mode with what it must offer. company and property stand for whole groups with a
// heading; customer and agent stand for keys inside the company group, so they can be true only
// where company is.
struct ModeCase {
    int mode;
    bool touinfo;
    bool company, customer, agent, property;
};

TEST_F(FixedKeyWindow, EachShowModeOffersItsGroups) {
    // The table covers modes 0 to 8, then two modes with touinfo on, which adds its group without
    // changing the others. The last row shows that a mode outside that range, 42, gives the same
    // groups as mode 0.
    const ModeCase cases[] = {
        {0, false, true, true, true, true},   {1, false, true, true, true, false}, {2, false, false, false, false, true},
        {3, false, true, false, true, true},  {4, false, true, false, true, false}, {5, false, true, true, false, true},
        {6, false, true, true, false, false}, {7, false, true, false, false, true}, {8, false, true, false, false, false},
        {8, true, true, false, false, false}, {0, true, true, true, true, true},   {42, false, true, true, true, true},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "ShowMode " << c.mode << " touinfo " << c.touinfo);
        fFixedKeyMast& w = open(c.mode, c.touinfo);
        const QStringList heads = headings(w);
        // Headings are compared as an ordered list, so expected is built in display order. The
        // user's group and the count group are added without a condition because they appear in
        // every mode of the table.
        QStringList expected{U(u"生成した固定キー")};
        if (c.company)
            expected << U(u"会社情報関連");
        expected << U(u"物件情報固定キー");
        if (c.property)
            expected << U(u"物件情報関連");
        if (c.touinfo)
            expected << U(u"棟情報関連");
        EXPECT_EQ(heads, expected);
        // Where the mode has no company group, as in mode 2, group() returns an empty list, and
        // the four checks below then correctly expect false.
        const QStringList companyKeys = group(w, U(u"会社情報関連"));
        EXPECT_EQ(companyKeys.contains(U(u"顧客名")), c.customer);
        EXPECT_EQ(companyKeys.contains(U(u"役職")), c.customer);
        EXPECT_EQ(companyKeys.contains(U(u"業者名")), c.agent);
        EXPECT_EQ(companyKeys.contains(U(u"本日")), c.company);
        if (c.property) {
            const QStringList keys = group(w, U(u"物件情報関連"));
            EXPECT_TRUE(keys.contains(U(u"物件名")));
            EXPECT_TRUE(keys.contains(U(u"賃料")));
            EXPECT_EQ(keys.last(), U(u"徒歩_停歩"));
            for (const char16_t* left : {u"坪賃料", u"坪管理費", u"階迄", u"種別", u"めやす表示", u"オーナーNo", u"オーナー名",
                                         u"オーナーTel"})
                EXPECT_FALSE(keys.contains(QString::fromUtf16(left))) << QString::fromUtf16(left).toStdString();
            // No property number was given to the window, so the keys are listed with a
            // placeholder in place of a value.
            EXPECT_EQ(cell(w, rowOf(w, U(u"物件名")), U(u"変換後データ")), QStringLiteral(" -- "));
        }
        if (c.touinfo) {
            const QStringList keys = group(w, U(u"棟情報関連"));
            EXPECT_TRUE(keys.contains(U(u"坪賃料(棟)")));
            EXPECT_TRUE(keys.contains(U(u"棟番号")));
            // Names are compared whole: Webコメント must be absent while Webコメント(棟) is present, so a
            // search for part of a name would not do here.
            EXPECT_FALSE(keys.contains(U(u"写真1")));
            EXPECT_FALSE(keys.contains(U(u"Webコメント")));
            EXPECT_TRUE(keys.contains(U(u"Webコメント(棟)")));
        }
        // The window is a single instance that keeps its list while it stays loaded, so without
        // the unload the next case would see this case's groups. flush() then carries out the
        // deferred deletion, and the next open starts from a new window.
        w.Unload();
        flush();
    }
}

TEST_F(FixedKeyWindow, PropertyKeysShowTheValuesOfBukkenNo) {
    addLive(12, {{QStringLiteral("物件名"), U(u"港ハイツ")}});
    fFixedKeyMast& w = fFixedKeyMast::instance();
    // The number has to be set before open, since opening fills in the values. open works on the
    // same instance, so the setting is still there when the list is made.
    w.setBukkenNo(QStringLiteral("12"));
    open(0);
    EXPECT_EQ(cell(w, rowOf(w, U(u"物件名")), U(u"変換後データ")), U(u"港ハイツ"));
    // The added row was given a number and a 物件名 but nothing else, so this key shows the same
    // placeholder as it would with no property chosen.
    EXPECT_EQ(cell(w, rowOf(w, QStringLiteral("Price")), U(u"変換後データ")), QStringLiteral(" -- "));
}

TEST_F(FixedKeyWindow, DoubleClickHandsTheKeyToTheCurrentOwnerOnly) {
    addUserKey(QStringLiteral("[[ %挨拶% ]]"), 2, QStringLiteral("x"));
    fFixedKeyMast& w = open(8);
    const int company = rowOf(w, U(u"会社名"));
    // The click lands on the name column, yet the owner receives the key text with its marks: the
    // row decides what is handed over, not the text of the cell.
    doubleClick(w, company, U(u"固定キー名称"));
    EXPECT_EQ(owner.keys, QStringList{U(u"[[ %会社名% ]]")});

    // A heading row, the icon column and the header hand nothing over.
    owner.keys.clear();
    doubleClick(w, 1, U(u"固定キー名称"));
    doubleClick(w, rowOf(w, U(u"[[ %挨拶% ]]")), U(u"画像"));
    FlexGrid* g = grid(w);
    // The header is a widget of its own with its own viewport, so the click has to be sent there.
    // Grid columns count from 1 and header sections from 0, hence the - 1; the 5 pixels put the
    // point inside the section.
    doubleClick(g->horizontalHeader()->viewport(),
                QPoint(g->columnViewportPosition(g->ColIndex(U(u"固定キー")) - 1) + 5, 5));
    EXPECT_TRUE(owner.keys.isEmpty());

    // A second opener replaces the receiver; the list stays that of the first mode.
    // Nothing is counted again: a property added meanwhile leaves the shown values.
    KeyOwner second;
    const int rows = g->Rows();
    const auto values = [g] {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, g->ColIndex(U(u"変換後データ")));
        return out;
    };
    const QStringList before = values();
    // One more live property would raise counts such as 全物件数, so unchanged values prove that the
    // second open did not count again.
    addLive(901, {{"賃料", 50000}});
    open(0, false, &second);
    EXPECT_EQ(&fFixedKeyMast::instance(), &w);
    EXPECT_EQ(g->Rows(), rows);
    EXPECT_EQ(values(), before);
    doubleClick(w, rowOf(w, U(u"TEL")), U(u"固定キー"));
    EXPECT_EQ(second.keys, QStringList{QStringLiteral("[[ %TEL% ]]")});
    EXPECT_TRUE(owner.keys.isEmpty());
    // The opener's new context is listed when it asks for it.
    w.MakeFixedKeyList();
    EXPECT_TRUE(headings(w).contains(U(u"物件情報関連")));
}

TEST_F(FixedKeyWindow, PressingAKeyEnablesEditAndDeleteForEditableKeys) {
    addUserKey(QStringLiteral("[[ %挨拶% ]]"), 2, QStringLiteral("x"));
    fFixedKeyMast& w = open(8);
    QWidget* edit = ctl(w, QStringLiteral("pbFixedKeyEdit"));
    QWidget* del = ctl(w, QStringLiteral("pbFixedKeyDelete"));
    struct Case {
        const char16_t* name;
        bool edit, del;
    };
    // Covers the three kinds of key: a user key can be edited and deleted, 本日 can be edited but
    // not deleted, and 会社名 neither.
    for (const Case& c : {Case{u"[[ %挨拶% ]]", true, true}, Case{u"本日", true, false}, Case{u"会社名", false, false}}) {
        press(w, rowOf(w, QString::fromUtf16(c.name)), U(u"固定キー名称"));
        EXPECT_EQ(edit->isEnabled(), c.edit) << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(del->isEnabled(), c.del) << QString::fromUtf16(c.name).toStdString();
    }
    press(w, 1, U(u"固定キー名称"));
    EXPECT_FALSE(edit->isEnabled());
    // Enables both buttons first, so that the checks after the rebuild see them really switched
    // off.
    press(w, rowOf(w, U(u"[[ %挨拶% ]]")), U(u"固定キー名称"));
    w.MakeFixedKeyList();
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(del->isEnabled());
}

TEST_F(FixedKeyWindow, EditAndDeleteFollowEveryKeyTheUserMakesCurrent) {
    addUserKey(QStringLiteral("[[ %挨拶% ]]"), 2, QStringLiteral("x"));
    fFixedKeyMast& w = open(8);
    FlexGrid* g = grid(w);
    QWidget* edit = ctl(w, QStringLiteral("pbFixedKeyEdit"));
    QWidget* del = ctl(w, QStringLiteral("pbFixedKeyDelete"));
    const int name = g->ColIndex(U(u"固定キー名称"));
    const int user = rowOf(w, U(u"[[ %挨拶% ]]")), today = rowOf(w, U(u"本日")), company = rowOf(w, U(u"会社名"));
    // The arrow steps start from the row before 本日 and the row after 会社名. These checks make sure
    // both rows were found and that today - 1 is still below the header.
    ASSERT_GT(today, 1);
    ASSERT_GT(company, 0);
    // Each result is two digits, edit then delete, read by the probe at the end. The order of the
    // steps matters: a row made current by code leaves the buttons alone, so that step expects the
    // 11 of the right press before it, and the key presses that follow a Select are what change
    // the result.
    runChoiceSteps({
        {"a left press on the user key", pressOn(g, user, name), QStringLiteral("11")},
        {"the down arrow onto 本日", [&] {
             g->Select(today - 1, name);
             QTest::keyClick(g, Qt::Key_Down);
         }, QStringLiteral("10")},
        {"a right press on the user key", pressOn(g, user, name, Qt::RightButton), QStringLiteral("11")},
        {"会社名 made current by code", [&] { g->Select(company, name); }, QStringLiteral("11")},
        {"the up arrow onto 会社名", [&] {
             g->Select(company + 1, name);
             QTest::keyClick(g, Qt::Key_Up);
         }, QStringLiteral("00")},
        {"ctrl home onto the first heading", keyOn(g, Qt::Key_Home, Qt::ControlModifier), QStringLiteral("00")},
    }, [edit, del] { return QString::number(edit->isEnabled()) + QString::number(del->isEnabled()); });
}

TEST_F(FixedKeyWindow, FindStepsThroughMatchesAndWraps) {
    // Two rows hold 会社名 past their first character: the key and the user key below.
    addUserKey(QStringLiteral("[[ %会社名の略称% ]]"), 2, QStringLiteral("x"));
    fFixedKeyMast& w = open(8);
    auto* find = ctl<VbTextBox>(w, QStringLiteral("txtFindText"));
    FlexGrid* g = grid(w);
    const int first = rowOf(w, U(u"[[ %会社名の略称% ]]"));
    const int second = rowOf(w, U(u"会社名"));
    // The expected order of the hits depends on the user's group being listed above the company
    // group.
    ASSERT_LT(first, second);
    find->setFocus();
    find->typeText(U(u"会社名"));
    // Puts the search at the top of the list, so the first Return must find the upper of the two
    // matches. Each later Return goes on from the row reached before.
    g->setRow(1);
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(g->Row(), first);
    EXPECT_EQ(g->TopRow(), first);
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(g->Row(), second);
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(g->Row(), first);  // wrapped

    // A text found only at the first character matches nothing; one found there and
    // again further on matches; the hint counts as empty.
    g->setRow(3);
    // Key texts begin like [[ %会社名% ]]. There, [[ occurs at the first character and nowhere else,
    // so the row stays at 3; a single [ also occurs at the second character, so the next search
    // moves on.
    find->setText(QStringLiteral("[["));
    w.pbFindText_Click();
    EXPECT_EQ(g->Row(), 3);
    find->setText(QStringLiteral("["));
    w.pbFindText_Click();
    EXPECT_NE(g->Row(), 3);
    g->setRow(3);
    find->setText(U(u"固定キーを検索"));
    w.pbFindText_Click();
    EXPECT_EQ(g->Row(), 3);
}

TEST_F(FixedKeyWindow, AnAlwaysOnTopTickTheFileRefusesIsTold) {
    fFixedKeyMast& w = open(8);
    auto* box = ctl<VbCheckBox>(w, QStringLiteral("chkAlwayZorder0"));
    // Drops whatever was recorded while opening, so that the size and first entry checked below
    // belong to the click.
    boxes.clear();
    {
        // The refusal covers the click alone; the block ends before the file is read back.
        RefusedSettingsFile refused(folder.path(QStringLiteral("system\\SysDat.ini")));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));  // on the tick mark
    }
    // The tick stays on although it could not be stored: the failure is told in one message box,
    // and the window stays open.
    EXPECT_EQ(box->value(), 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.contains(u"75")) << boxes[0].prompt.toStdString();
    EXPECT_EQ(readSetting(QStringLiteral("SysDat.ini"), QStringLiteral("CustomFixedProperty"),
                          QStringLiteral("WindowPosZOrder")),
              QStringLiteral("<missing>"));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(FixedKeyWindow, AlwaysOnTopIsStoredAndRestored) {
    {
        fFixedKeyMast& w = open(8);
        auto* box = ctl<VbCheckBox>(w, QStringLiteral("chkAlwayZorder0"));
        EXPECT_EQ(box->value(), 0);
        EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
        // Qt hides a window when its flags change, so a toggle has to show it again and may lose
        // its place. A known position is set first and compared after the click.
        w.move(40, 50);
        const QPoint at = w.pos();
        box->click();
        EXPECT_EQ(readSetting(QStringLiteral("SysDat.ini"), QStringLiteral("CustomFixedProperty"),
                              QStringLiteral("WindowPosZOrder")),
                  QStringLiteral("1"));
        EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.pos(), at);
        // Unloading and flushing destroys the window, so the tick found on the next open must come
        // from the settings file and not from memory.
        w.Unload();
        flush();
    }
    fFixedKeyMast& w = open(8);
    EXPECT_EQ(ctl<VbCheckBox>(w, QStringLiteral("chkAlwayZorder0"))->value(), 1);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    ctl<VbCheckBox>(w, QStringLiteral("chkAlwayZorder0"))->click();
    // Clearing the tick stores an explicit 0; the key is not removed from the file.
    EXPECT_EQ(readSetting(QStringLiteral("SysDat.ini"), QStringLiteral("CustomFixedProperty"),
                          QStringLiteral("WindowPosZOrder")),
              QStringLiteral("0"));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(FixedKeyWindow, ClosingDeletesTheSearchFileAndSavesThePlace) {
    TwipsPerPixel = 15;
    // The entry for this window starts with left and top in twips. The 20000 by 20000 size would
    // be about 1,333 pixels each way, so it cannot be mistaken for the 461 x 536 expected, and the
    // last value, 1, must not open the window minimized.
    WindowStateTable[8] = {300, 450, 20000, 20000, 1};
    fFixedKeyMast& w = open(8);
    EXPECT_EQ(w.frameGeometry().size(), QSize(461, 536));  // the outer window; the saved size is never used
    // The inner width and the path of the search file are taken now, because the window is gone
    // once it has been closed and flushed.
    const int inside = w.width();
    EXPECT_FALSE(w.isMinimized());
    const QString temp = AppEnv::nativePath(w.TemporarySearchFile());
    EXPECT_TRUE(temp.endsWith(QStringLiteral("EstSrchItems.ini")));
    EXPECT_TRUE(QFileInfo(temp).fileName().startsWith(WindowsUserName()));
    { QFile f(temp); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    w.move(150, 90);
    w.close();
    flush();
    EXPECT_EQ(fFixedKeyMast::loaded(), nullptr);
    EXPECT_FALSE(QFile::exists(temp));
    // Saved in twips: the window was moved to x = 150, so 150 * 15 = 2,250 replaces the 300 set
    // above.
    EXPECT_EQ(WindowStateTable[8].Left, 150 * 15);
    EXPECT_EQ(WindowStateTable[8].Width, inside * 15);  // the inside's, as every window keeps it
    // The next opener gets a fresh window.
    fFixedKeyMast& again = fFixedKeyMast::instance();
    // The closed window had mode 8, so a 0 here shows that no setting was carried over into the
    // new instance.
    EXPECT_EQ(again.ShowMode(), 0);
    EXPECT_FALSE(again.DispTouinfo());
}

TEST(FixedKeySyubetu, KindOfAStoredStatement) {
    // Without a comparison of 種別 the result is 3; the 物件分類=0 in the first statement is not taken
    // for one. In the UNION, 種別=0 stands in the first half and 種別=2 in the second, and the result
    // is 2.
    const std::pair<const char16_t*, int> cases[] = {
        {u"SELECT 物件番号 FROM T_取扱物件 WHERE 物件分類=0", 3},
        {u"SELECT 物件番号 FROM T_取扱物件 WHERE 種別=1 AND 物件分類=0", 1},
        {u"SELECT a FROM T_取扱物件 WHERE 種別=0 UNION SELECT a FROM T_不要物件 WHERE 種別=2", 2},
        {u"WHERE 種別=２", 3},  // a full-width digit is no word character here
    };
    for (const auto& [sql, kind] : cases)
        EXPECT_EQ(fFixedKeyMast::GetSyubetuFromSQL(QString::fromUtf16(sql)), kind) << QString::fromUtf16(sql).toStdString();
}

} // namespace

namespace {

// The designed opening size, 6,915 x 8,040 twips, is the framed window's, whatever
// size was saved.
TEST_F(FixedKeyWindow, UnderAWindowManagerTheWindowOpensAtItsFramedSize) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    TwipsPerPixel = 15;
    WindowStateTable[8] = {300, 450, 20000, 20000, 1};
    fFixedKeyMast& w = open(8);
    // The window manager adds the frame some time after the window is shown. Until then
    // frameGeometry() does not include it, and the size check would be too early.
    ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&w));
    EXPECT_EQ(w.frameGeometry().size(), QSize(461, 536));
    w.close();
    flush();
}

// Opened four times from its opener and closed with 閉じる without a move, the window
// stands at the same frame corner, the one stored, at the same size each time.
TEST_F(FixedKeyWindow, UnderAWindowManagerOpenedAgainItStandsWhereItStood) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    SysLib::SetAvailableScreenAreaOverride(QRect());  // the manager's screen
    // A failed ASSERT returns from the test at once. The guard still puts the wide override back
    // then, so later tests do not run with this test's screen area.
    const auto back = qScopeGuard([] { SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000)); });
    TwipsPerPixel = 15;
    // Left and top are 300 and 120 pixels in twips. The 500 x 500 size differs from the expected
    // 461 x 536 on purpose of the check, as the saved size is not applied.
    WindowStateTable[8] = {300 * 15, 120 * 15, 500 * 15, 500 * 15, 0};
    // Each closing stores the place that the next opening reads. If the frame were counted on one
    // side and not on the other, the window would shift a little each time, and the fixed
    // rectangle below would fail from the second round on.
    for (int opening = 0; opening < 4; ++opening) {
        SCOPED_TRACE(opening);
        fFixedKeyMast& w = open(8);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 30000));
        ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&w));
        EXPECT_EQ(w.windowHandle()->frameGeometry(), QRect(300, 120, 461, 536));
        QTest::mouseClick(ctl(w, QStringLiteral("pbClose")), Qt::LeftButton);
        flush();
        ASSERT_EQ(fFixedKeyMast::loaded(), nullptr) << "閉じる left the window loaded";
    }
}

} // namespace
